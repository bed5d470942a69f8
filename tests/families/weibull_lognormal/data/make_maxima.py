#!/usr/bin/python3
"""Samples and independent likelihood maxima of the Weibull, lognormal,
inverse Gaussian and inverse Weibull fits (scipy 1.10, numpy 1.24).

Writes, next to this script:
  maxima_<sample>.txt   the values of each sample (17 significant digits):
      weibull, lognormal, invgauss, invweibull: n = 500 from a member of the
          family with a minimum away from 0;
      heavy:    about a hundred values spanning four decades (a Pareto tail
                of index 0.55 above 3, four significant digits);
      longtail: 3000 values, mostly small, with a long tail (exponential
                values with one in seven from a wide lognormal, in hundredths);
      ties:     300 values rounded to whole numbers (gamma of shape 2), so
                that most are tied;
      wholes:   a hundred whole numbers from 1 to about 10^5 (a Pareto tail of
                index 0.7, rounded), many of the smallest tied.
  maxima.txt   one row per family and sample:
      family sample kind bound loglik minimum p2 p3
      family: 0 Weibull, 1 lognormal, 2 inverse Gaussian, 3 inverse Weibull;
      sample: the index of the sample in the order above;
      kind 0: the three-parameter maximum (bound 0): the largest value of the
              profile log-likelihood over the minimum, on a logarithmic grid of
              distances below the smallest value from 1e-11 to 1e6 data ranges,
              refined between the neighbours of the best grid point;
      kind 2: no finite maximum: the profile's largest grid value lies at an
              end of the grid (it still rises towards the smallest value or
              towards a minimum at minus infinity); loglik is that value;
      kind 1: the two-parameter maximum with the minimum fixed at `bound`, one
              hundredth of the range below the smallest value.
      loglik counts every point with the family's density; parameters in the
      program's conventions (Weibull: minimum, shape, scale; lognormal:
      minimum, mu, sigma; inverse Gaussian: minimum, shape, mean; inverse
      Weibull: minimum, shape, rate = 1/scale).

The conditional fits at a fixed minimum are those of make_references.py
(closed forms, and shape equations solved with brentq to the limit of double
precision).
"""
import math
import os
import sys

import numpy as np
from scipy import optimize, stats

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_references import invgauss_at, invweibull_at, lognormal_at, weibull_at  # noqa: E402

FAMILIES = [weibull_at, lognormal_at, invgauss_at, invweibull_at]


def rounded(x, digits=17):
    return np.array([float("%.*g" % (digits, v)) for v in x])


def samples():
    out = []
    out.append(stats.weibull_min(1.8, loc=20.0, scale=7.0)
               .rvs(size=500, random_state=np.random.default_rng(2201)))
    out.append(stats.lognorm(0.8, loc=-3.0, scale=math.exp(1.5))
               .rvs(size=500, random_state=np.random.default_rng(2202)))
    # shape 2, mean 5: scipy's invgauss(mu = mean / shape, scale = shape)
    out.append(stats.invgauss(5.0 / 2.0, loc=10.0, scale=2.0)
               .rvs(size=500, random_state=np.random.default_rng(2203)))
    # shape 3, rate 0.1 (scale 10)
    out.append(stats.invweibull(3.0, loc=50.0, scale=10.0)
               .rvs(size=500, random_state=np.random.default_rng(2204)))
    rng = np.random.default_rng(2205)
    out.append(rounded(3.0 + rng.uniform(size=100) ** (-1.0 / 0.55), 4))
    rng = np.random.default_rng(2206)
    small = rng.exponential(2.0, size=3000)
    wide = rng.lognormal(math.log(20.0), 1.2, size=3000)
    pick = rng.uniform(size=3000) < 1.0 / 7.0
    out.append(np.round(0.5 + np.where(pick, wide, small), 2))
    rng = np.random.default_rng(2207)
    out.append(np.round(1.0 + rng.gamma(2.0, 3.0, size=300)))
    rng = np.random.default_rng(2208)
    out.append(np.round(rng.pareto(0.7, size=100) * 10.0) + 1.0)
    return [rounded(x) for x in out]


NAMES = ["weibull", "lognormal", "invgauss", "invweibull", "heavy", "longtail", "ties", "wholes"]


def profile(x, fit_at):
    """(kind, (loglik, parameters)) of the profile's maximum."""
    x1 = x.min()
    span = x.max() - x1

    def value(lnd):
        try:
            ll = fit_at(x, x1 - span * math.exp(lnd))[0]
        except (ValueError, FloatingPointError, ZeroDivisionError, RuntimeError):
            return -math.inf
        return ll if math.isfinite(ll) else -math.inf

    grid = np.linspace(math.log(1e-11), math.log(1e6), 1701)
    values = [value(v) for v in grid]
    k = int(np.argmax(values))
    if k == 0 or k == len(grid) - 1:
        return 2, fit_at(x, x1 - span * math.exp(grid[k]))
    res = optimize.minimize_scalar(lambda v: -value(v), bounds=(grid[k - 1], grid[k + 1]),
                                   method="bounded", options={"xatol": 1e-12, "maxiter": 5000})
    best = res.x if -res.fun >= values[k] else grid[k]
    return 0, fit_at(x, x1 - span * math.exp(best))


def main():
    np.seterr(all="ignore")
    data = samples()
    for name, x in zip(NAMES, data):
        with open(os.path.join(HERE, "maxima_%s.txt" % name), "w") as f:
            f.write("# sample %s, drawn by make_maxima.py\n" % name)
            for v in x:
                f.write("%.17g\n" % v)
    with open(os.path.join(HERE, "maxima.txt"), "w") as f:
        f.write("# family sample kind bound loglik minimum p2 p3 (make_maxima.py)\n")
        for fam, fit_at in enumerate(FAMILIES):
            for s, x in enumerate(data):
                kind, (ll, p) = profile(x, fit_at)
                f.write("%d %d %d 0 %.17g %.17g %.17g %.17g\n" % (fam, s, kind, ll, p[0], p[1], p[2]))
                bound = x.min() - 0.01 * (x.max() - x.min())
                ll, p = fit_at(x, bound)
                f.write("%d %d 1 %.17g %.17g %.17g %.17g %.17g\n"
                        % (fam, s, bound, ll, p[0], p[1], p[2]))
                print(NAMES[s], fam, kind, ll, file=sys.stderr)


if __name__ == "__main__":
    main()
