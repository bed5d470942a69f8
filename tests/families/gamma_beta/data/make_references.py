#!/usr/bin/python3
"""Reference data for the gamma, Erlang, chi-squared and beta fit tests.

Draws seeded samples with numpy and writes each as <name>.txt (one value per
line, shortest round-trip text). Then writes:

  gamma_mlebound.txt  one line per case: sample name, fixed location, and
                      scipy's gamma.fit(x, floc=bound) shape and scale (the
                      likelihood fit with the location held);
  gamma_mle.txt       one line per sample: scipy's free three-parameter
                      gamma.fit location, shape, scale and the negative
                      log-likelihood there (a fit may only improve on it);
  gamma_pinned.txt    for the shape-0.8 sample, whose likelihood iteration
                      pins the location at the smallest value in its first
                      iteration and keeps it there: per fit accuracy, the
                      number of iterations until the relative changes of
                      shape and scale fall below the accuracy, the number of
                      progress reports (iterations 0, 3, 6, ...), and the
                      converged shape and scale. The iteration is redone here
                      with scipy's digamma and brentq; the margins of the
                      stopping test are checked so that the counts are robust.

beta_hold.txt is beta_23 with one value v added below its smallest, chosen so
that the four-moment minimum of the new sample lies 1e-4 below v: within the
relative fit accuracy 0.0003 of the smallest value, so the likelihood fit
holds its minimum there during the first pass, though not on a data value.

expo_fallback.txt is an exponential sample (location 2, scale 3) on which the
free-location iteration keeps driving the shape to 1 or below: the fit falls
back to the exponential distribution.

Run: /usr/bin/python3 make_references.py   (in this folder)
"""
import math

import numpy as np
from scipy import stats
from scipy.optimize import brentq
from scipy.special import digamma


def write_sample(name, values):
    with open(name + ".txt", "w") as f:
        for v in values:
            f.write(repr(float(v)) + "\n")


rng = np.random.default_rng(20240611)
samples = {
    # shape 3, location 10, scale 2
    "gamma_a3": 10.0 + rng.gamma(3.0, 2.0, size=400),
    # shape 0.8, location 0, scale 5
    "gamma_a08": rng.gamma(0.8, 5.0, size=300),
    # shape 12, location -4, scale 0.5
    "gamma_a12": -4.0 + rng.gamma(12.0, 0.5, size=500),
    # Erlang: shape 4, location 5, scale 1.5
    "erlang_k4": 5.0 + rng.gamma(4.0, 1.5, size=300),
    # chi-squared: 6 degrees of freedom, location 3
    "chisq_nu6": 3.0 + rng.chisquare(6.0, size=300),
    # beta: shapes 2 and 3 on [1, 5]
    "beta_23": 1.0 + 4.0 * rng.beta(2.0, 3.0, size=300),
}
# A separate generator, so that the samples above stay as they are.
samples["expo_fallback"] = 2.0 + np.random.default_rng(1002).exponential(3.0, size=100)
for name, values in samples.items():
    # Round to 12 significant digits so the text is what the tests read.
    samples[name] = np.array([float("%.12g" % v) for v in values])
    write_sample(name, samples[name])



def four_moment_minimum(y):
    """The minimum of the four-moment (Pearson type I) solution, with the
    statistics document's moment definitions."""
    n = len(y)
    m = y.mean()
    d = y - m
    v = (d * d).sum() / (n - 1)
    s = math.sqrt(v)
    g1 = (d ** 3).sum() / (n * s ** 3)
    g2 = (d ** 4).sum() / (n * v * v) - 3
    b1 = g1 * g1
    b2 = g2 + 3
    r = 6 * (b2 - b1 - 1) / (6 + 3 * b1 - 2 * b2)
    D = (r + 2) ** 2 * b1 + 16 * (r + 1)
    t = (r + 2) * math.sqrt(b1 / D)
    p, q = (r * (1 - t) / 2, r * (1 + t) / 2) if g1 > 0 else (r * (1 + t) / 2, r * (1 - t) / 2)
    return m - s * math.sqrt(D) / 2 * p / (p + q)


base = samples["beta_23"]
v = brentq(lambda t: t - four_moment_minimum(np.append(base, t)) - 1e-4, 0.3, 1.0, xtol=1e-14)
v = float("%.12g" % v)
hold = np.append(base, v)
gap = v - four_moment_minimum(hold)
assert v < base.min() and 0 < gap and 2 * gap < (abs(v) + abs(v - gap)) * 3e-4, gap
samples["beta_hold"] = hold
write_sample("beta_hold", hold)

with open("gamma_mlebound.txt", "w") as f:
    f.write("# sample bound alpha beta\n")
    for name, bound in [("gamma_a3", 10.0), ("gamma_a3", 8.5), ("gamma_a08", 0.0),
                        ("gamma_a08", -1.0), ("gamma_a12", -4.0), ("gamma_a12", -6.0)]:
        x = samples[name]
        assert bound < x.min()
        # The location held: the shape solves ln a - psi(a) = ln mean - mean ln.
        a, loc, scale = stats.gamma.fit(x, floc=bound)
        s = np.log(np.mean(x - bound)) - np.mean(np.log(x - bound))
        a2 = brentq(lambda t: np.log(t) - digamma(t) - s, 1e-8, 1e8, xtol=1e-15, rtol=1e-15)
        assert abs(a - a2) < 1e-7 * a2, (a, a2)
        f.write("%s %r %r %r\n" % (name, bound, a2, np.mean(x - bound) / a2))

with open("gamma_mle.txt", "w") as f:
    f.write("# sample location alpha beta negative-log-likelihood\n")
    for name in ["gamma_a3", "gamma_a12"]:
        x = samples[name]
        a, loc, scale = stats.gamma.fit(x)
        nll = -np.sum(stats.gamma.logpdf(x, a, loc=loc, scale=scale))
        f.write("%s %r %r %r %r\n" % (name, loc, a, scale, nll))


def pinned_iteration(x, acc):
    """The likelihood iteration with the location pinned from the first
    iteration on; returns (iterations, shape, scale, margins)."""
    n = len(x)
    mean = x.mean()
    x1 = x.min()
    d = x - mean
    s = math.sqrt((d * d).sum() / (n - 1))
    g1 = (d ** 3).sum() / (n * s ** 3)
    a0 = 4 / g1 ** 2
    b0 = g1 * s / 2
    m = min(mean - 2 * s / g1, x1 - abs(x1) / (3 * math.log(n)))
    c = np.log(x[x > m] - m).mean()
    a_prev, b_prev = a0, b0
    a = a0
    pinned = False
    k = 0
    ratios = []
    while True:
        b = 1.3 * (mean - m) / a0 if k == 0 else (mean - m) / a
        a = brentq(lambda t: digamma(t) + math.log(b) - c, 1e-8, 1e6, xtol=1e-15, rtol=1e-15)
        if a <= 1 and not pinned:
            pinned = True
            m = x1
            c = np.log(x[x > x1] - x1).mean()
        assert not (a > 1 and pinned)
        ratios.append(max(abs(a_prev - a) / a_prev, abs(b_prev - b) / b_prev) / acc)
        k += 1
        if ratios[-1] < 1:
            return k, a, b, ratios[-2:]
        a_prev, b_prev = a, b


with open("gamma_pinned.txt", "w") as f:
    f.write("# sample accuracy iterations reports alpha beta\n")
    for acc in [1e-8, 1e-10]:
        k, a, b, margins = pinned_iteration(samples["gamma_a08"], acc)
        # The stopping test must not sit on its threshold.
        assert margins[0] > 1.2 and margins[1] < 0.8, margins
        f.write("gamma_a08 %r %d %d %r %r\n" % (acc, k, (k + 2) // 3, a, b))
