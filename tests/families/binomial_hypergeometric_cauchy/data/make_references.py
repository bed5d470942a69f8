#!/usr/bin/python3
"""Reference tables for the tests of the binomial, negative binomial,
logarithmic, hypergeometric and Cauchy families.

Run from this folder:  /usr/bin/python3 make_references.py
Needs numpy and scipy; writes the .csv files next to this script. The tests
read only the .csv files.

profile_fits.csv      family,expected,values...   the whole number (n for the
                      binomial, k for the negative binomial) that maximises the
                      profile log-likelihood, found by evaluating every whole
                      number of the search range with scipy.stats.
logarithmic_theta.csv mean,theta                  root of the mean equation by
                      scipy.optimize.brentq.
logarithmic_moments.csv theta,mean,sd,skewness,excess_kurtosis  scipy.stats.logser.
cauchy_fits.csv       theta,lamda,values...       root of the two likelihood
                      equations by scipy.optimize.fsolve (tight tolerance),
                      checked against a direct maximisation.
hypergeometric_sample.csv  one value a line, scipy.stats.hypergeom draws.
"""
import math

import numpy as np
from scipy import optimize, stats

OUT = {}


def write(name, rows):
    with open(name, "w") as f:
        for row in rows:
            f.write(",".join(row) + "\n")


def num(x):
    return repr(float(x))


# ---------------------------------------------------------------------------
# Profile likelihood maxima over whole numbers.

def binomial_best(data):
    data = np.asarray(data, dtype=float)
    n_points = len(data)
    mean = data.mean()
    v = data.var()  # divisor N
    a = math.ceil(data.max())
    b = math.floor((a - 1) * mean / (1 - v / mean))
    top = min(max(b, a), 10 ** 6)
    ns = np.arange(a, top + 1, dtype=float)
    best, best_n = -np.inf, None
    values = []
    for n in ns:
        ll = stats.binom.logpmf(data, n, mean / n).sum()
        values.append(ll)
        if ll > best:
            best, best_n = ll, int(n)
    assert best_n < top or top == b, "maximum at the end of the scanned range"
    return best_n


def negbinomial_best(data):
    data = np.asarray(data, dtype=float)
    mean = data.mean()
    ks = np.arange(1, 100001, dtype=float)
    best, best_k = -np.inf, None
    for k in ks:
        ll = stats.nbinom.logpmf(data, k, k / (k + mean)).sum()
        if ll > best:
            best, best_k = ll, int(k)
    assert best_k < 100000
    return best_k


rng = np.random.default_rng(20240611)
fits = []
binomial_sets = [
    [1, 2, 2, 3, 3, 3, 4, 4, 5, 6],
    list(stats.binom.rvs(25, 0.3, size=60, random_state=rng)),
    list(stats.binom.rvs(12, 0.7, size=200, random_state=rng)),
    list(stats.binom.rvs(10000, 0.3, size=30, random_state=rng)),
]
for data in binomial_sets:
    fits.append(["binomial", str(binomial_best(data))] + [str(int(x)) for x in data])

negbinomial_sets = [
    [0, 1, 1, 2, 2, 3, 3, 4, 6, 9],
    [0, 0, 1, 1, 2, 3, 5, 8, 12, 20],
    list(stats.nbinom.rvs(5, 0.3, size=150, random_state=rng)),
    list(stats.nbinom.rvs(40, 0.6, size=300, random_state=rng)),
    list(stats.nbinom.rvs(3, 0.001, size=50, random_state=rng)),
]
for data in negbinomial_sets:
    fits.append(["negativebinomial", str(negbinomial_best(data))] + [str(int(x)) for x in data])
write("profile_fits.csv", fits)

# ---------------------------------------------------------------------------
# Logarithmic series.

def theta_of_mean(m):
    f = lambda t: -t / ((1 - t) * math.log1p(-t)) - m
    return optimize.brentq(f, 1e-12, 1 - 1e-15, xtol=1e-15, rtol=1e-15)


write("logarithmic_theta.csv", [[num(m), num(theta_of_mean(m))] for m in (1.5, 2.0, 5.0, 20.0)])
rows = []
for t in (0.1, 0.5, 0.9, 0.99):
    mean, var, skew, kurt = stats.logser(t).stats("mvsk")
    rows.append([num(t), num(mean), num(math.sqrt(var)), num(skew), num(kurt)])
write("logarithmic_moments.csv", rows)

# ---------------------------------------------------------------------------
# Cauchy maximum likelihood.

def cauchy_fit(x):
    x = np.asarray(x, dtype=float)
    n = len(x)

    def score(v):
        d = x - v[0]
        q = v[1] ** 2 + d ** 2
        return [np.sum(2 * d / q), n / v[1] - np.sum(2 * v[1] / q)]

    q1, q3 = np.percentile(x, [25, 75])
    sol = optimize.fsolve(score, [np.median(x), (q3 - q1) / 2], xtol=1e-14)
    nll = lambda v: -np.sum(stats.cauchy.logpdf(x, v[0], abs(v[1])))
    direct = optimize.minimize(nll, sol, method="Nelder-Mead",
                               options={"xatol": 1e-12, "fatol": 1e-14, "maxiter": 20000})
    assert np.allclose(direct.x, sol, rtol=1e-6, atol=1e-9), (direct.x, sol)
    assert max(abs(s) for s in score(sol)) < 1e-9
    return sol


rows = []
for loc, scale, size in ((10.0, 2.0, 200), (-3.0, 0.5, 37), (250.0, 40.0, 1000)):
    x = stats.cauchy.rvs(loc, scale, size=size, random_state=rng)
    x = np.round(x, 6)
    theta, lamda = cauchy_fit(x)
    rows.append([num(theta), num(lamda)] + [num(v) for v in x])
write("cauchy_fits.csv", rows)

# ---------------------------------------------------------------------------
# A hypergeometric sample: 400 draws of a sample of 30 from 90 items, 60 of
# them successes.
sample = stats.hypergeom.rvs(90, 60, 30, size=400, random_state=rng)
write("hypergeometric_sample.csv", [[str(int(v))] for v in sample])
