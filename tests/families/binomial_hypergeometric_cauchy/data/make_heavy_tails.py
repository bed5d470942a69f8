#!/usr/bin/python3
"""Heavy-tailed samples and the maxima of their Cauchy likelihood.

Run from this folder:  /usr/bin/python3 make_heavy_tails.py
Needs numpy and scipy; writes cauchy_heavy_tails.csv next to this script.

Each sample is a bulk of positive values (lognormal, as service or repair
times often are) in which one value in 50 is replaced by a value 100 to
1000 times the median, far out in the right tail; the values are rounded to
6 significant digits. One row a sample:

    theta,lamda,loglik,values...

theta and lamda maximise the Cauchy log-likelihood
    sum log(lamda / (pi (lamda^2 + (x - theta)^2)))
and loglik is its value there, found by a profile search independent of
the program's fit: for a location theta the likelihood equation of the
scale, sum lamda^2 / (lamda^2 + (x - theta)^2) = n / 2, has one root
(its left side rises with lamda), found by brentq in log lamda; the profile
log-likelihood is evaluated on a grid of 4001 locations between the 1st and
99th percentile of the data, the best grid point refined by a bounded scalar
search between its neighbours, and the result polished by a Nelder-Mead
search over both parameters, which must not find a higher likelihood.
"""
import math

import numpy as np
from scipy import optimize, stats


def num(x):
    return repr(float(x))


def round6(x):
    return float(f"{x:.6g}")


def profile_scale(x, theta):
    d2 = (x - theta) ** 2
    n = len(x)
    positive = d2[d2 > 0]

    def equation(s):
        l2 = math.exp(2.0 * s)
        return float(np.sum(l2 / (l2 + d2))) - n / 2.0

    lo = 0.5 * math.log(positive.min()) - 10.0
    hi = 0.5 * math.log(positive.max()) + 10.0
    s = optimize.brentq(equation, lo, hi, xtol=1e-14, rtol=1e-15, maxiter=500)
    return math.exp(s)


def loglik(x, theta, lamda):
    return float(np.sum(stats.cauchy.logpdf(x, theta, lamda)))


def profile(x, theta):
    return loglik(x, theta, profile_scale(x, theta))


def fit(x):
    grid = np.linspace(np.quantile(x, 0.01), np.quantile(x, 0.99), 4001)
    values = [profile(x, t) for t in grid]
    k = int(np.argmax(values))
    lo = grid[max(k - 1, 0)]
    hi = grid[min(k + 1, len(grid) - 1)]
    best = optimize.minimize_scalar(lambda t: -profile(x, t), bounds=(lo, hi), method="bounded",
                                    options={"xatol": 1e-13 * max(1.0, abs(grid[k]))})
    theta = float(best.x)
    lamda = profile_scale(x, theta)
    top = loglik(x, theta, lamda)
    polished = optimize.minimize(lambda v: -loglik(x, v[0], abs(v[1])), [theta, lamda],
                                 method="Nelder-Mead",
                                 options={"xatol": 1e-12, "fatol": 1e-13, "maxiter": 20000})
    assert -polished.fun <= top + 1e-9 * abs(top), (polished, top)
    return theta, lamda, top


def sample(rng, size, median, sigma):
    x = median * np.exp(sigma * rng.standard_normal(size))
    far = rng.choice(size, size // 50, replace=False)
    x[far] = median * rng.uniform(100.0, 1000.0, len(far))
    return np.array([round6(v) for v in x])


rng = np.random.default_rng(20261215)
rows = []
for size, median, sigma in ((200, 12.0, 0.4), (500, 3.5, 0.25), (1000, 250.0, 0.6), (300, 0.08, 0.3)):
    x = sample(rng, size, median, sigma)
    theta, lamda, top = fit(x)
    rows.append([num(theta), num(lamda), num(top)] + [num(v) for v in x])

with open("cauchy_heavy_tails.csv", "w") as f:
    for row in rows:
        f.write(",".join(row) + "\n")
