#!/usr/bin/python3
"""Reference data of the Weibull, lognormal, inverse Gaussian and inverse
Weibull tests (scipy 1.10, numpy 1.24).

Writes, next to this script:
  <family>_sample.txt  samples drawn with fixed seeds (17 significant digits);
  <family>_fits.txt    reference likelihood fits of those samples:
      kind 0: the three-parameter maximum, found by maximising the profile
              log-likelihood over the minimum (a fine logarithmic grid below
              the data, then a bounded scalar search around the best point);
      kind 1: the two-parameter fit with the minimum fixed at `bound`
              (a bound equal to the data minimum uses only the points above
              it, as the estimators do).
      Columns: kind bound loglik minimum p2 p3, parameters in the program's
      conventions (Weibull: minimum, shape, scale; lognormal: minimum, mu,
      sigma; inverse Gaussian: minimum, shape, mean; inverse Weibull:
      minimum, shape, rate = 1/scale).  loglik is the log-likelihood of the
      points above the minimum.
  invweibull_functions.txt  scipy.stats.invweibull values:
      rows "0 minimum alpha rate x pdf cdf sf",
           "1 minimum alpha rate p ppf isf",
           "2 minimum alpha rate k m1 .. mk": the k moments that exist (mean,
           sd, skewness, excess kurtosis; k = number of 1..4 below alpha).
  weibull_published.txt  the published sample 225 171 198 189 189 135 162
      135 117 162 and its profile maximum (kind 0 row in weibull_fits format).

The shape equations at a fixed minimum are solved with brentq to the limit of
double precision; everything else is closed form.
"""
import math
import os

import numpy as np
from scipy import optimize, stats

HERE = os.path.dirname(os.path.abspath(__file__))


def fsum(values):
    return math.fsum(values)


# ---- two-parameter fits at a fixed minimum g, over the points above g ----

def weibull_at(x, g):
    t = x[x > g] - g
    lt = np.log(t)
    ml = lt.mean()
    top = lt.max()

    def eq(a):
        w = np.exp(a * (lt - top))
        return 1.0 / a + ml - fsum(w * lt) / fsum(w)

    lo, hi = 0.01, 1.0
    while eq(hi) > 0:
        hi *= 2.0
    while eq(lo) < 0:
        lo /= 2.0
    a = optimize.brentq(eq, lo, hi, xtol=1e-15, rtol=8.9e-16, maxiter=500)
    b = math.exp(top + math.log(fsum(np.exp(a * (lt - top))) / len(t)) / a)
    ll = fsum(math.log(a) - a * math.log(b) + (a - 1.0) * lt - np.exp(a * (lt - math.log(b))))
    return ll, (g, a, b)


def weibull_loglik(x, g, a, b):
    t = x[x > g] - g
    lt = np.log(t)
    return fsum(math.log(a) - a * math.log(b) + (a - 1.0) * lt - np.exp(a * (lt - math.log(b))))


def lognormal_at(x, g):
    lt = np.log(x[x > g] - g)
    mu = fsum(lt) / len(lt)
    s2 = fsum((lt - mu) ** 2) / len(lt)
    sigma = math.sqrt(s2)
    ll = fsum(-lt - math.log(sigma) - 0.5 * math.log(2 * math.pi) - (lt - mu) ** 2 / (2 * s2))
    return ll, (g, mu, sigma)


def invgauss_at(x, g):
    t = x[x > g] - g
    n = len(t)
    # A point equal to g has no likelihood: the fit is the maximum over the
    # points above g, whose mean distance from g is the mean of the law.
    b = fsum(t) / n
    a = 1.0 / (fsum(1.0 / t) / n - 1.0 / b)
    ll = fsum(0.5 * np.log(a / (2 * math.pi * t ** 3)) - a * (t - b) ** 2 / (2 * b * b * t))
    return ll, (g, a, b)


def invweibull_at(x, g):
    t = x[x > g] - g
    lt = np.log(t)
    n = len(t)

    def eq(a):
        w = -a * lt
        w = np.exp(w - w.max())
        return n / a - fsum(lt) - n * fsum(w * (-lt)) / fsum(w)

    lo, hi = 0.01, 1.0
    while eq(hi) > 0:
        hi *= 2.0
    while eq(lo) < 0:
        lo /= 2.0
    a = optimize.brentq(eq, lo, hi, xtol=1e-15, rtol=8.9e-16, maxiter=500)
    w = -a * lt
    top = w.max()
    rate = math.exp((top + math.log(fsum(np.exp(w - top)) / n)) / a)
    ll = fsum(math.log(a) + math.log(rate) - (a + 1) * (math.log(rate) + lt)
              - np.exp(-a * (math.log(rate) + lt)))
    return ll, (g, a, rate)


# ---- the three-parameter maximum: profile over the minimum ----

def profile_maximum(x, fit_at, regular=lambda p: True):
    """The largest profile value among the grid points whose fit is
    `regular`, refined between its neighbours. (A Weibull shape not above 1
    makes the likelihood grow without bound as the minimum approaches the
    data: only the interior maximum with a shape above 1 is a fit.)"""
    x1 = x.min()
    span = x.max() - x1
    offsets = span * np.logspace(-7, 3, 2001)
    values = []
    for d in offsets:
        try:
            ll, p = fit_at(x, x1 - d)
            values.append(ll if regular(p) else -math.inf)
        except (ValueError, FloatingPointError, ZeroDivisionError):
            values.append(-math.inf)
    k = int(np.argmax(values))
    if k == 0 or k == len(offsets) - 1:
        raise RuntimeError("profile maximum at the end of the grid")
    lo, hi = offsets[k - 1], offsets[k + 1]
    res = optimize.minimize_scalar(lambda d: -fit_at(x, x1 - d)[0], bounds=(lo, hi),
                                   method="bounded",
                                   options={"xatol": 1e-13 * span, "maxiter": 2000})
    return fit_at(x, x1 - res.x)


def write_sample(name, x):
    with open(os.path.join(HERE, name), "w") as f:
        f.write("# drawn by make_references.py\n")
        for v in x:
            f.write("%.17g\n" % v)


def write_fits(name, rows):
    with open(os.path.join(HERE, name), "w") as f:
        f.write("# kind bound loglik minimum p2 p3 (make_references.py)\n")
        for kind, bound, (ll, p) in rows:
            f.write("%d %.17g %.17g %.17g %.17g %.17g\n" % (kind, bound, ll, p[0], p[1], p[2]))


def weibull_bound_at_minimum(x):
    # At a bound equal to the data minimum the fit of the points above it is
    # compared with the exponential shape there; a tie goes to the
    # exponential.
    g = x.min()
    ll, p = weibull_at(x, g)
    t = x[x > g] - g
    beta = fsum(t) / len(t)
    ll_exp = weibull_loglik(x, g, 1.0, beta)
    return (ll_exp, (g, 1.0, beta)) if ll <= ll_exp else (ll, p)


def main():
    np.seterr(all="ignore")
    families = [
        # name, sample, fit_at, bounds below the minimum
        ("weibull",
         stats.weibull_min(2.5, loc=10.0, scale=5.0).rvs(size=300, random_state=np.random.default_rng(1101)),
         weibull_at),
        ("lognormal",
         stats.lognorm(0.5, loc=5.0, scale=math.exp(1.0)).rvs(size=300, random_state=np.random.default_rng(1102)),
         lognormal_at),
        ("invgauss",
         # shape 4, mean 3: scipy's invgauss(mu = mean / shape, scale = shape)
         stats.invgauss(3.0 / 4.0, loc=2.0, scale=4.0).rvs(size=300, random_state=np.random.default_rng(1103)),
         invgauss_at),
        ("invweibull",
         # shape 5, rate 0.5 (scale 2)
         stats.invweibull(5.0, loc=1.0, scale=2.0).rvs(size=300, random_state=np.random.default_rng(1104)),
         invweibull_at),
    ]
    for name, x, fit_at in families:
        x = np.array([float("%.17g" % v) for v in x])
        write_sample(name + "_sample.txt", x)
        x1 = x.min()
        span = x.max() - x1
        rows = [(0, 0.0, profile_maximum(x, fit_at))]
        for bound in (x1 - 0.5 * span, x1 - 0.05 * span):
            rows.append((1, bound, fit_at(x, bound)))
        if name == "weibull":
            rows.append((1, x1, weibull_bound_at_minimum(x)))
        else:
            rows.append((1, x1, fit_at(x, x1)))
        write_fits(name + "_fits.txt", rows)

    published = np.array([225, 171, 198, 189, 189, 135, 162, 135, 117, 162], dtype=float)
    with open(os.path.join(HERE, "weibull_published.txt"), "w") as f:
        f.write("# the published sample; kind bound loglik minimum alpha beta of the\n")
        f.write("# profile maximum (make_references.py)\n")
        f.write("# " + " ".join("%g" % v for v in published) + "\n")
        ll, p = profile_maximum(published, weibull_at, lambda p: p[1] > 1.0)
        f.write("0 0 %.17g %.17g %.17g %.17g\n" % (ll, p[0], p[1], p[2]))

    with open(os.path.join(HERE, "invweibull_functions.txt"), "w") as f:
        f.write("# scipy.stats.invweibull(alpha, loc=minimum, scale=1/rate)\n")
        f.write("# 0 minimum alpha rate x pdf cdf sf | 1 minimum alpha rate p ppf isf |\n")
        f.write("# 2 minimum alpha rate k mean sd skewness kurtosis, the k that exist\n")
        f.write("# (make_references.py)\n")
        for m, a, r in ((0.0, 5.0, 0.5), (1.0, 0.8, 2.0), (-3.0, 2.5, 1.0), (10.0, 12.0, 0.1)):
            law = stats.invweibull(a, loc=m, scale=1.0 / r)
            scale = 1.0 / r
            for z in (0.05, 0.3, 0.7, 1.0, 1.6, 3.0, 10.0, 100.0):
                xv = m + z * scale
                f.write("0 %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n"
                        % (m, a, r, xv, law.pdf(xv), law.cdf(xv), law.sf(xv)))
            for p in (1e-12, 1e-4, 0.05, 0.5, 0.9, 0.999, 1 - 1e-9):
                f.write("1 %.17g %.17g %.17g %.17g %.17g %.17g\n"
                        % (m, a, r, p, law.ppf(p), law.isf(p)))
            mean, var, skew, kurt = law.stats(moments="mvsk")
            vals = [float(mean), math.sqrt(float(var)) if a > 2 else 0.0, float(skew), float(kurt)]
            exist = sum(1 for k in (1, 2, 3, 4) if a > k)
            f.write("2 %.17g %.17g %.17g %d %s\n"
                    % (m, a, r, exist, " ".join("%.17g" % v for v in vals[:exist])))


if __name__ == "__main__":
    main()
