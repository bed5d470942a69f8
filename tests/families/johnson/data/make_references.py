#!/usr/bin/python3
"""Reference tables of the Johnson SB and SU tests, made with numpy/scipy.

Run from this folder:  /usr/bin/python3 make_references.py
Writes:
  sb_moments.txt   raw moments E[Y^r] of the standard SB variable
                   Y = 1 / (1 + exp(-(Z - gamma) / delta)) by numerical
                   integration over the normal Z, and mean, sd, skewness and
                   excess kurtosis of X = xi + lamda Y
  su_moments.txt   mean, sd, skewness and excess kurtosis of
                   X = xi + lamda sinh((Z - gamma) / delta) by numerical
                   integration over the normal Z
  functions.txt    scipy's pdf, cdf and ppf of johnsonsb / johnsonsu
  samples.txt      samples drawn from known members (numpy, fixed seeds)
  fits.txt         for each sample: the log-likelihood at the true
                   parameters and scipy's maximum-likelihood fit started from
                   them, with its log-likelihood
  sb_maxima_samples.txt, sb_maxima.txt
                   a sample of a known SB member (n = 500) and right-skewed
                   samples, with the maximum of the SB likelihood profiled
                   over the ends (minimum free, or held 1% of the data's
                   range below the smallest value); rows "name kind interior
                   loglik xi lamda gamma delta", kind 0 free, 1 held;
                   interior 0 where the likelihood rises towards an end more
                   than 100 ranges from the data (the lognormal or normal
                   limit) instead of having a maximum.
  su_maxima_samples.txt, su_maxima.txt
                   samples of n = 60 from a known SU member whose four
                   percentiles point to a bounded law (m q / p^2 < 1), with
                   the maximum of the SU likelihood (simplex from several
                   starts); rows "name interior loglik xi lamda gamma
                   delta", interior 0 where the fit runs to the lognormal
                   limit (every value on one side of xi, more than 100
                   scales away) instead of having a maximum.
  "/usr/bin/python3 make_references.py maxima" writes only these four.
scipy's johnsonsb(a, b, loc, scale) and johnsonsu(a, b, loc, scale) are the
families with gamma = a, delta = b, xi = loc, lamda = scale.
"""
import math

import numpy as np
from scipy import integrate, optimize, stats

PHI = stats.norm.pdf


def quad(f, lo=-40.0, hi=40.0, points=None):
    value, _ = integrate.quad(f, lo, hi, points=points, epsabs=1e-15, epsrel=1e-13, limit=2000)
    return value


def sb_raw(gamma, delta):
    def y(z):
        return 0.5 * (1.0 + np.tanh((z - gamma) / (2.0 * delta)))
    return [quad(lambda z, r=r: y(z) ** r * PHI(z), points=[gamma]) for r in range(1, 5)]


def standardised(raw):
    m1, m2, m3, m4 = raw
    c2 = m2 - m1 ** 2
    c3 = m3 - 3 * m2 * m1 + 2 * m1 ** 3
    c4 = m4 - 4 * m3 * m1 + 6 * m2 * m1 ** 2 - 3 * m1 ** 4
    return c2, c3 / c2 ** 1.5, c4 / c2 ** 2 - 3.0


def su_moments(xi, lamda, gamma, delta):
    # Central moments of the unit law by integration over z; the heavy tails
    # of a small delta need the wide range.
    def x(z):
        return np.sinh((z - gamma) / delta)
    hi = 40.0
    mean = quad(lambda z: x(z) * PHI(z), -hi, hi, points=[gamma])
    c = [quad(lambda z, k=k: (x(z) - mean) ** k * PHI(z), -hi, hi, points=[gamma]) for k in (2, 3, 4)]
    return xi + lamda * mean, lamda * np.sqrt(c[0]), c[1] / c[0] ** 1.5, c[2] / c[0] ** 2 - 3.0


def write_sb_moments(out):
    out.write("# name gamma delta xi lamda  u1 u2 u3 u4  mean sd skewness kurtosis\n")
    cases = [(0.0, 1.0), (0.5, 1.0), (-0.7, 0.6), (2.0, 0.8), (0.3, 3.0), (1.0, 0.2),
             (-1.5, 0.1), (0.0, 10.0), (3.0, 2.0), (-4.0, 0.5), (0.2, 0.07), (1.0, 25.0)]
    for i, (g, d) in enumerate(cases):
        xi, lamda = (-2.0 + i, 0.5 + 0.75 * i)
        raw = sb_raw(g, d)
        c2, skew, kurt = standardised(raw)
        mean = xi + lamda * raw[0]
        sd = lamda * np.sqrt(c2)
        out.write("sb%d %r %r %r %r  %r %r %r %r  %r %r %r %r\n"
                  % (i, g, d, xi, lamda, *raw, mean, sd, skew, kurt))


def write_su_moments(out):
    out.write("# name xi lamda gamma delta  mean sd skewness kurtosis\n")
    cases = [(0.0, 1.0, 0.0, 1.0), (1.0, 2.0, 1.0, 1.0), (-3.0, 0.5, -2.0, 1.5),
             (10.0, 4.0, 0.5, 3.0), (0.0, 1.0, 3.0, 0.7), (2.0, 1.0, -0.3, 0.4),
             (0.0, 1e-3, 5.0, 2.0), (100.0, 50.0, 1.0, 10.0)]
    for i, (xi, lamda, g, d) in enumerate(cases):
        mean, sd, skew, kurt = su_moments(xi, lamda, g, d)
        out.write("su%d %r %r %r %r  %r %r %r %r\n" % (i, xi, lamda, g, d, mean, sd, skew, kurt))


def write_functions(out):
    out.write("# family xi lamda gamma delta  x pdf cdf  p ppf(p)\n")
    sb = [(0.0, 1.0, 0.5, 1.2), (-5.0, 10.0, -0.7, 0.6), (2.0, 0.5, 2.0, 0.4)]
    su = [(0.0, 1.0, 0.0, 1.0), (5.0, 2.0, -2.0, 1.5), (-1.0, 0.1, 1.0, 0.6)]
    for name, dist, params in (("sb", stats.johnsonsb, sb), ("su", stats.johnsonsu, su)):
        for xi, lamda, g, d in params:
            law = dist(g, d, loc=xi, scale=lamda)
            for p in (0.001, 0.05, 0.3, 0.5, 0.8, 0.99):
                x = law.ppf(p)
                out.write("%s %r %r %r %r  %r %r %r  %r %r\n"
                          % (name, xi, lamda, g, d, x, law.pdf(x), law.cdf(x), p, x))


SAMPLES = [
    ("sb_a", stats.johnsonsb, (0.0, 1.0, 0.5, 1.2), 600, 11),
    ("sb_b", stats.johnsonsb, (-5.0, 10.0, -0.7, 0.6), 600, 12),
    ("sb_c", stats.johnsonsb, (100.0, 5.0, 1.5, 0.9), 600, 13),
    ("sb_d", stats.johnsonsb, (0.0, 1.0, 0.0, 0.5), 600, 14),
    ("su_a", stats.johnsonsu, (0.0, 1.0, 0.0, 1.0), 600, 21),
    ("su_b", stats.johnsonsu, (5.0, 2.0, -2.0, 1.5), 600, 22),
    ("su_c", stats.johnsonsu, (1000.0, 3.0, 1.0, 0.8), 600, 23),
    ("su_d", stats.johnsonsu, (0.0, 1e-3, 0.5, 2.0), 600, 24),
]


def write_samples_and_fits(samples, fits):
    samples.write("# name values... (a sample continues on the following rows of its name)\n")
    fits.write("# name xi lamda gamma delta loglik_true  xi lamda gamma delta loglik_fit\n")
    for name, dist, (xi, lamda, g, d), n, seed in SAMPLES:
        rng = np.random.RandomState(seed)
        x = dist.rvs(g, d, loc=xi, scale=lamda, size=n, random_state=rng)
        for k in range(0, n, 8):
            samples.write(name + " " + " ".join(repr(float(v)) for v in x[k:k + 8]) + "\n")
        true_ll = np.sum(dist.logpdf(x, g, d, loc=xi, scale=lamda))
        fg, fd, floc, fscale = dist.fit(x, g, d, loc=xi, scale=lamda)
        fit_ll = np.sum(dist.logpdf(x, fg, fd, loc=floc, scale=fscale))
        fits.write("%s %r %r %r %r %r  %r %r %r %r %r\n"
                   % (name, xi, lamda, g, d, true_ll, floc, fscale, fg, fd, fit_ll))


def main():
    with open("sb_moments.txt", "w") as out:
        write_sb_moments(out)
    with open("su_moments.txt", "w") as out:
        write_su_moments(out)
    with open("functions.txt", "w") as out:
        write_functions(out)
    with open("samples.txt", "w") as samples, open("fits.txt", "w") as fits:
        write_samples_and_fits(samples, fits)


def skewed_samples(seed):
    """Right-skewed samples: about a hundred values over four decades, three
    thousand mostly small values with a long tail, three hundred whole
    numbers with many ties."""
    rng = np.random.default_rng(seed)
    decades = np.exp(rng.normal(1.0, 1.9, size=100))
    small = rng.exponential(1.0, size=3000)
    tail = rng.random(3000) < 0.08
    longtail = 0.5 + np.where(tail, rng.exponential(40.0, size=3000), small)
    ties = 1.0 + np.round(rng.gamma(2.0, 3.0, size=300))
    return [("skewed_decades", np.round(decades, 6)), ("skewed_longtail", np.round(longtail, 6)),
            ("skewed_ties", ties)]


def sb_profile(x, xi, u):
    """The SB log-likelihood at the ends xi < min(x), u > max(x) with gamma
    and delta at their best (the normal moments of the transformed values)."""
    n = len(x)
    lv = np.log(x - xi)
    lr = np.log(u - x)
    w = lv - lr
    delta = 1.0 / np.std(w)
    gamma = -delta * np.mean(w)
    z = gamma + delta * w
    ll = (n * math.log(delta) - n * math.log(2.0 * math.pi) / 2.0 - math.fsum(lv) - math.fsum(lr)
          + n * math.log(u - xi) - math.fsum(z * z) / 2.0)
    return ll, (xi, u - xi, gamma, delta)


def sb_maximum(x, bound=None):
    """The profile maximum over the logarithms of the gaps between the ends
    and the data: Nelder-Mead from a grid of starts, then tightened."""
    x1, xn = x.min(), x.max()
    span = xn - x1

    def ends(v):
        xi = bound if bound is not None else x1 - math.exp(v[0])
        return xi, xn + math.exp(v[-1])

    def nll(v):
        if np.max(np.abs(v)) > 200.0:
            return math.inf
        return -sb_profile(x, *ends(v))[0]

    grid = [math.log(span * g) for g in (1e-3, 1e-2, 1e-1, 1.0, 10.0)]
    starts = [[b] for b in grid] if bound is not None else [[a, b] for a in grid for b in grid]
    best = None
    for st in starts:
        r = optimize.minimize(nll, st, method="Nelder-Mead",
                              options={"xatol": 1e-10, "fatol": 1e-12, "maxiter": 20000})
        if best is None or r.fun < best.fun:
            best = r
    v = best.x
    for _ in range(3):
        v = optimize.minimize(nll, v, method="Nelder-Mead",
                              options={"xatol": 1e-13, "fatol": 1e-14, "maxiter": 20000}).x
    ll, params = sb_profile(x, *ends(v))
    interior = all(math.exp(c) < 100.0 * span for c in v)
    return ll, params, interior


def write_sample_rows(path, samples):
    """Samples as rows of eight values led by the sample's name."""
    with open(path, "w") as out:
        out.write("# name values... (a sample continues on the following rows of its name); see make_references.py\n")
        for name, x in samples:
            for k in range(0, len(x), 8):
                out.write(name + " " + " ".join(repr(float(v)) for v in x[k:k + 8]) + "\n")


def write_sb_maxima():
    rng = np.random.default_rng(20261216)
    member = stats.johnsonsb.rvs(1.0, 1.2, loc=100.0, scale=50.0, size=500, random_state=rng)
    samples = [("sb_member", np.array([float(repr(v)) for v in member]))] + skewed_samples(20261215)
    write_sample_rows("sb_maxima_samples.txt", samples)
    with open("sb_maxima.txt", "w") as out:
        out.write("# name kind interior loglik xi lamda gamma delta; see make_references.py\n")
        for name, x in samples:
            bound = x.min() - 0.01 * (x.max() - x.min())
            for kind, b in ((0, None), (1, bound)):
                ll, params, interior = sb_maximum(x, b)
                row = "%s %d %d %r %s" % (name, kind, int(interior), float(ll),
                                          " ".join(repr(float(v)) for v in params))
                print(row)
                out.write(row + "\n")


def percentile_ratio(x):
    """m q / p^2 of the four sample percentiles at z = -1.5, -0.5, 0.5, 1.5
    (interpolated at the 1-based positions n Phi(z) + 0.5)."""
    s = np.sort(x)
    n = len(s)

    def at(position):
        offset = position - 1.0
        i = min(max(int(offset), 0), n - 1)
        f = offset - i
        return s[i] if i + 1 > n - 1 or f == 0 else s[i] + f * (s[i + 1] - s[i])
    inner, outer = stats.norm.cdf(0.5), stats.norm.cdf(1.5)
    hi, lo = at(n * inner + 0.5), at(n * (1 - inner) + 0.5)
    m, q, p = at(n * outer + 0.5) - hi, lo - at(n * (1 - outer) + 0.5), hi - lo
    return m * q / (p * p)


def su_maximum(x):
    def f(u):
        v = stats.johnsonsu.logpdf(x, u[2], math.exp(u[3]), loc=u[0], scale=math.exp(u[1])).sum()
        return -v if np.isfinite(v) else np.inf
    best = None
    for d in (0.7, 1.5, 3.0, 6.0):
        for g in (-1.0, 0.0, 1.0):
            start = [np.median(x), math.log(x.std() * d), g, math.log(d)]
            r = optimize.minimize(f, start, method="Nelder-Mead",
                                  options={"xatol": 1e-12, "fatol": 1e-12,
                                           "maxiter": 40000, "maxfev": 80000})
            if best is None or r.fun < best.fun:
                best = r
    u = best.x
    params = [u[0], math.exp(u[1]), u[2], math.exp(u[3])]
    one_side = np.all(x > params[0]) or np.all(x < params[0])
    limit = one_side and np.min(np.abs(x - params[0])) > 100.0 * params[1]
    return -best.fun, params, not limit


def write_su_maxima():
    samples = []
    for seed in (1, 16, 55, 21):
        x = stats.johnsonsu(-0.8, 1.3, loc=5.0, scale=2.0).rvs(60, random_state=seed)
        assert percentile_ratio(x) < 1.0
        samples.append(("su_seed%d" % seed, np.array([float(repr(v)) for v in x])))
    write_sample_rows("su_maxima_samples.txt", samples)
    with open("su_maxima.txt", "w") as out:
        out.write("# name interior loglik xi lamda gamma delta; see make_references.py\n")
        for name, x in samples:
            ll, params, interior = su_maximum(x)
            row = "%s %d %r %s" % (name, int(interior), float(ll), " ".join(repr(float(v)) for v in params))
            print(row)
            out.write(row + "\n")


if __name__ == "__main__":
    import sys
    if sys.argv[1:] == ["maxima"]:
        write_sb_maxima()
        write_su_maxima()
    else:
        main()
        write_sb_maxima()
        write_su_maxima()
