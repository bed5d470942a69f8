#!/usr/bin/python3
"""Samples and independent likelihood maxima for the gamma, Erlang,
chi-squared and beta likelihood fits.

Writes the samples (one value per line, 12 significant digits) and
likelihood_maxima.txt, one line per family, sample and fit:

  family sample fit value

fit is "free" (every parameter fitted) or "bound" (the lower end held 1% of
the data range below the smallest value). value is the largest log-likelihood
found here, every point counted with the family's density, or "none" where
the likelihood has no finite interior maximum along the search (it rises
towards an end of the range searched: a shape below 1 on the smallest value,
or an end running away to infinity).

The maxima are profiles over the location (or over both ends for the beta
family): at each location the other parameters have a closed form or a
one-dimensional equation, solved here with scipy's brentq and digamma; the
location is scanned on a grid in the logarithm of its distance to the data,
and the best grid point refined with a bounded scalar search (gamma, Erlang,
chi squared) or Nelder-Mead (beta) at tight tolerances. The Erlang shape is
scanned exactly over the integers.

likelihood_maxima_large.txt holds the same for samples of 10^5 points that
the tests make themselves (see the end of this script).

Run: /usr/bin/python3 make_likelihood_maxima.py   (in this folder; minutes)
"""
import math

import numpy as np
from scipy import optimize, special, stats

rng = np.random.default_rng(20261214)


def rounded(values):
    return np.array([float("%.12g" % v) for v in values])


samples = {
    # n = 500 from known members with a nonzero minimum
    "gamma_n500": rounded(10.0 + rng.gamma(3.0, 2.0, size=500)),
    "erlang_n500": rounded(5.0 + rng.gamma(3.0, 1.5, size=500)),
    "chisq_n500": rounded(3.0 + rng.chisquare(5.0, size=500)),
    "beta_n500": rounded(1.0 + 4.0 * rng.beta(2.5, 3.5, size=500)),
    # about a hundred values spanning four decades
    "skew_decades": rounded(rng.lognormal(1.0, 2.0, size=100)),
    # thousands of values, most near the smallest, a few hundred times larger
    "skew_longtail": rounded(np.concatenate([
        1.0 + rng.exponential(1.0, size=2700),
        1.0 + rng.exponential(300.0, size=300)])),
    # a few hundred values with many ties
    "skew_ties": rounded(1.0 + np.round(rng.gamma(2.0, 3.0, size=300))),
}
for name, values in samples.items():
    with open(name + ".txt", "w") as f:
        for v in values:
            f.write(repr(float(v)) + "\n")

LN2 = math.log(2.0)


def gamma_shape(s):
    """a with ln a - psi(a) = s, solved in u = ln a."""
    return math.exp(optimize.brentq(lambda u: u - special.digamma(math.exp(u)) - s, -40.0, 40.0,
                                    xtol=1e-14, rtol=1e-15))


def digamma_inverse(y):
    return math.exp(optimize.brentq(lambda u: special.digamma(math.exp(u)) - y, -40.0, 40.0,
                                    xtol=1e-14, rtol=1e-15))


def gamma_ll(x, m, a, b):
    return float(np.sum(stats.gamma.logpdf(x, a, loc=m, scale=b)))


def profile_gamma(x, m):
    s = math.log(x.mean() - m) - np.mean(np.log(x - m))
    a = gamma_shape(s)
    return gamma_ll(x, m, a, (x.mean() - m) / a)


def profile_erlang(x, m, k):
    return gamma_ll(x, m, k, (x.mean() - m) / k)


def profile_chisq(x, m):
    a = digamma_inverse(np.mean(np.log(x - m)) - LN2)
    return gamma_ll(x, m, a, 2.0)


def maximise_location(x, f, lo=1e-9, hi=1e6):
    """The best interior maximum over the location m = x1 - d, d from lo to
    hi times the spread (mean - x1), or None when the best lies at an end."""
    x1 = x.min()
    spread = x.mean() - x1
    ts = np.linspace(math.log(lo * spread), math.log(hi * spread), 241)
    vals = []
    for t in ts:
        try:
            v = f(x1 - math.exp(t))
        except (ValueError, ZeroDivisionError):
            v = -np.inf
        vals.append(v if np.isfinite(v) else -np.inf)
    vals = np.array(vals)
    i = int(np.argmax(vals))
    if i == 0 or i == len(ts) - 1:
        return None
    r = optimize.minimize_scalar(lambda t: -f(x1 - math.exp(t)), bounds=(ts[i - 1], ts[i + 1]),
                                 method="bounded", options={"xatol": 1e-12, "maxiter": 500})
    return max(-r.fun, vals[i])


def erlang_maximum(x, bound=None):
    x1 = x.min()
    n = len(x)
    best = -np.inf
    for k in range(1, 400):
        if bound is None:
            if k == 1:
                v = -n * math.log(x.mean() - x1) - n
            else:
                v = maximise_location(x, lambda m: profile_erlang(x, m, k))
                v = -np.inf if v is None else v
        else:
            v = profile_erlang(x, bound, k)
        best = max(best, v)
        if k > 20 and v < best - 50:
            break
    return best


def beta_fixed_ends(x, lo, hi):
    z = (x - lo) / (hi - lo)
    a = np.mean(np.log(z))
    b = np.mean(np.log1p(-z))

    def eqs(v):
        p, q = np.exp(v)
        d = special.digamma(p + q)
        return [special.digamma(p) - d - a, special.digamma(q) - d - b]

    m = z.mean()
    var = z.var()
    c = max(m * (1 - m) / var - 1, 1e-3)
    v0 = np.log([max(m * c, 1e-3), max((1 - m) * c, 1e-3)])
    sol = optimize.fsolve(eqs, v0, xtol=1e-14, full_output=True)
    p, q = np.exp(sol[0])
    ll = float(np.sum(stats.beta.logpdf(x, p, q, loc=lo, scale=hi - lo)))
    return ll, p, q


def beta_maximum(x, bound=None):
    dmin, dmax = x.min(), x.max()
    r = dmax - dmin
    grid = np.linspace(math.log(1e-7 * r), math.log(1e3 * r), 41)

    def f(u, w):
        lo = bound if bound is not None else dmin - math.exp(u)
        return beta_fixed_ends(x, lo, dmax + math.exp(w))[0]

    us = grid if bound is None else [0.0]
    best = (-np.inf, 0, 0)
    for u in us:
        for w in grid:
            try:
                v = f(u, w)
            except (ValueError, FloatingPointError):
                continue
            if np.isfinite(v) and v > best[0]:
                best = (v, u, w)
    v, u, w = best
    at_end = (bound is None and (u == grid[0] or u == grid[-1])) or w == grid[0] or w == grid[-1]
    if at_end:
        return None
    if bound is None:
        res = optimize.minimize(lambda z: -f(z[0], z[1]), [u, w], method="Nelder-Mead",
                                options={"xatol": 1e-11, "fatol": 1e-12, "maxiter": 4000})
    else:
        res = optimize.minimize(lambda z: -f(0.0, z[0]), [w], method="Nelder-Mead",
                                options={"xatol": 1e-11, "fatol": 1e-12, "maxiter": 4000})
    return max(v, -res.fun)


def fixed_gamma(x, bound):
    s = math.log(x.mean() - bound) - np.mean(np.log(x - bound))
    a = gamma_shape(s)
    return gamma_ll(x, bound, a, (x.mean() - bound) / a)


def fixed_chisq(x, bound):
    a = digamma_inverse(np.mean(np.log(x - bound)) - LN2)
    return gamma_ll(x, bound, a, 2.0)


def text(v):
    return "none" if v is None or not np.isfinite(v) else repr(float(v))


with open("likelihood_maxima.txt", "w") as f:
    f.write("# family sample fit log-likelihood\n")
    for name, x in samples.items():
        bound = x.min() - 0.01 * (x.max() - x.min())
        rows = [
            ("gamma", "free", maximise_location(x, lambda m: profile_gamma(x, m))),
            ("gamma", "bound", fixed_gamma(x, bound)),
            ("erlang", "free", erlang_maximum(x)),
            ("erlang", "bound", erlang_maximum(x, bound)),
            ("chisquared", "free", maximise_location(x, lambda m: profile_chisq(x, m))),
            ("chisquared", "bound", fixed_chisq(x, bound)),
            ("beta", "free", beta_maximum(x)),
            ("beta", "bound", beta_maximum(x, bound)),
        ]
        for family, fit, value in rows:
            f.write("%s %s %s %s\n" % (family, name, fit, text(value)))
            print(family, name, fit, text(value), flush=True)


# Samples of 10^5 points that the tests make themselves (not committed): a
# Weyl sequence u_i = frac((i + 1) g), g the golden ratio's fractional part,
# through closed-form quantiles: Weibull (shape 1.5, scale 10, location 100)
# for the gamma-family fits, Kumaraswamy (2, 3) on [1, 5] for the beta fit.
# likelihood_maxima_large.txt: family sample log-likelihood.
G = 0.6180339887498949
N = 100000
u = np.array([math.fmod((i + 1) * G, 1.0) for i in range(N)])
large = {
    "weibull_1e5": np.array([100.0 + 10.0 * math.pow(-math.log1p(-v), 1.0 / 1.5) for v in u]),
    "kumaraswamy_1e5": np.array([1.0 + 4.0 * math.pow(1.0 - math.pow(1.0 - v, 1.0 / 3.0), 0.5)
                                 for v in u]),
}
with open("likelihood_maxima_large.txt", "w") as f:
    f.write("# family sample log-likelihood\n")
    x = large["weibull_1e5"]
    rows = [
        ("gamma", "weibull_1e5", maximise_location(x, lambda m: profile_gamma(x, m))),
        ("erlang", "weibull_1e5", erlang_maximum(x)),
        ("chisquared", "weibull_1e5", maximise_location(x, lambda m: profile_chisq(x, m))),
        ("beta", "kumaraswamy_1e5", beta_maximum(large["kumaraswamy_1e5"])),
    ]
    for family, name, value in rows:
        f.write("%s %s %s\n" % (family, name, text(value)))
        print(family, name, text(value), flush=True)
