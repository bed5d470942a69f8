#!/usr/bin/python3
"""The inverse Weibull maxima that the walk along the family's ridge towards
the largest extreme value law (inverseweibull_ridge_test.cpp) must reach.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_inverseweibull_walk.py

Each sample is the n quantiles x_i = s (-ln p_i)^(-1/a), p_i = (i + 1/2) / n,
of the inverse Weibull law of location 0, shape a and scale s (the test
forms the same values). The likelihood is maximised over the location g and
the shape k with the rate at its optimum (b^-k = n / sum t^-k, t = x - g):

    n ln k - n ln(sum t^-k / n) - (k + 1) sum ln t - n,

by Nelder-Mead in (ln(x_1 - g), ln k) from several starts, the best polished
once more. It writes inverseweibull_walk.txt next to itself, one line a
sample:

    shape scale n  xi c loglik

with xi = 1 / k and c = (x_1 - g) / k, the coordinates of the walk, and the
maximum's log-likelihood.
"""
import math
import os

import numpy as np
from scipy.optimize import minimize
from scipy.special import logsumexp

SAMPLES = [(400.0, 400.0, 2000), (5.0, 5.0, 2000)]


def sample(a, s, n):
    p = (np.arange(n) + 0.5) / n
    return s * np.power(-np.log(p), -1.0 / a)


def loglik(x, lnd, lnk):
    d = math.exp(lnd)
    k = math.exp(lnk)
    t = x - x.min() + d
    lt = np.log(t)
    n = len(x)
    lse = logsumexp(-k * lt) - math.log(n)
    return n * math.log(k) - n * lse - (k + 1.0) * math.fsum(lt) - n


def fit(x, a, s):
    best = None
    d0 = s - x.min()
    for lnd0 in (math.log(max(d0, 1e-3)), math.log(abs(d0) + s), math.log(x.max() - x.min())):
        for lnk0 in (math.log(a), math.log(a) + 0.5, math.log(a) - 0.5):
            r = minimize(lambda v: -loglik(x, v[0], v[1]), [lnd0, lnk0], method="Nelder-Mead",
                         options={"xatol": 1e-12, "fatol": 1e-12, "maxiter": 20000,
                                  "maxfev": 40000})
            if best is None or r.fun < best.fun:
                best = r
    r = minimize(lambda v: -loglik(x, v[0], v[1]), best.x, method="Nelder-Mead",
                 options={"xatol": 1e-13, "fatol": 1e-13, "maxiter": 20000, "maxfev": 40000})
    return r.x, -r.fun


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    lines = []
    for a, s, n in SAMPLES:
        x = sample(a, s, n)
        (lnd, lnk), value = fit(x, a, s)
        xi = math.exp(-lnk)
        c = math.exp(lnd) * xi
        lines.append("%r %r %d %.12e %.12e %.15e" % (a, s, n, xi, c, value))
    with open(os.path.join(here, "inverseweibull_walk.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
