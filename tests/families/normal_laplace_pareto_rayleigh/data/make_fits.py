#!/usr/bin/python3
"""Reference samples and fits for the Normal, Uniform, Laplace, Pareto and
Rayleigh tests, written to fits.txt.

Each sample is drawn with numpy from a fixed seed and written with 17
significant digits; the moment estimates are the closed forms evaluated by
numpy, the maximum-likelihood estimates come from scipy.stats (<family>.fit)
and the log-likelihoods from scipy's logpdf at those estimates.

Run with /usr/bin/python3 (numpy 1.24, scipy 1.10) from this folder:
    /usr/bin/python3 make_fits.py
"""
import math

import numpy as np
from scipy import stats

rows = []


def put(name, values):
    values = list(values)
    for i in range(0, len(values), 8):
        rows.append(name + " " + " ".join(repr(float(v)) for v in values[i:i + 8]))


def sample(name, x):
    put(name + ".data", x)
    return np.asarray(x, dtype=float)


def dubey_min(x):
    s = np.unique(x)
    x1, x2, xn = s[0], s[1], s[-1]
    return (x1 * xn - x2 * x2) / (x1 + xn - 2 * x2) if x2 < (x1 + xn) / 2 else x1


def rayleigh_equation(x, m):
    # sigma^2 from the equation for sigma less sigma^2 from the equation for m
    d = x[x > m] - m
    return (d * d).sum() / (2 * len(d)) - (x.mean() - m) * len(d) / (1 / d).sum()


# ---- Normal -------------------------------------------------------------
x = sample("normal", np.random.default_rng(101).normal(10.0, 2.5, 60))
mu, sigma = stats.norm.fit(x)
put("normal.mle", [mu, sigma])
put("normal.loglik", [stats.norm.logpdf(x, mu, sigma).sum()])

# ---- Laplace (odd size: the median is one value) --------------------------
x = sample("laplace", np.random.default_rng(202).laplace(-3.0, 1.5, 61))
theta, phi = stats.laplace.fit(x)
put("laplace.mle", [theta, phi])
put("laplace.mom", [x.mean(), math.sqrt(x.var(ddof=1) / 2)])
put("laplace.loglik", [stats.laplace.logpdf(x, theta, phi).sum()])

# ---- Uniform ------------------------------------------------------------
x = sample("uniform", np.random.default_rng(303).uniform(2.0, 7.0, 40))
loc, scale = stats.uniform.fit(x)
put("uniform.mle", [loc, loc + scale])

# ---- Pareto -------------------------------------------------------------
x = sample("pareto", 1.5 * (1 + np.random.default_rng(404).pareto(3.0, 80)))
alpha, loc, c = stats.pareto.fit(x, floc=0)
put("pareto.mle", [c, alpha])
put("pareto.loglik", [stats.pareto.logpdf(x, alpha, 0, c).sum()])
bound = 1.2
alpha_b, _, _ = stats.pareto.fit(x, floc=0, fscale=bound)
put("pareto.mlebound", [bound, alpha_b])
n, x1, mean = len(x), x.min(), x.mean()
a = (n * mean - x1) / (n * (mean - x1))
put("pareto.mom", [(n * a - 1) * x1 / (n * a), a])
put("pareto.mombound", [bound, mean / (mean - bound)])

# ---- Rayleigh -----------------------------------------------------------
def rayleigh_rows(name, x, bound):
    loc, scale = stats.rayleigh.fit(x)
    put(name + ".mle", [loc, scale])
    put(name + ".loglik", [stats.rayleigh.logpdf(x, loc, scale).sum()])
    s = math.sqrt(x.var(ddof=1) / ((4 - math.pi) / 2))
    put(name + ".mom", [x.mean() - math.sqrt(math.pi / 2) * s, s])
    if bound is not None:
        _, scale_b = stats.rayleigh.fit(x, floc=bound)
        put(name + ".mlebound", [bound, scale_b])
        put(name + ".mombound", [bound, (x.mean() - bound) / math.sqrt(math.pi / 2)])


x = sample("rayleigh", 5.0 + stats.rayleigh.rvs(scale=2.0, size=100, random_state=505))
rayleigh_rows("rayleigh", x, 4.5)

# A small sample whose likelihood equation is negative at Dubey's estimate of
# the lower end: the maximum lies between that estimate and the data minimum.
seed = 600
while True:
    x = 5.0 + stats.rayleigh.rvs(scale=2.0, size=10, random_state=seed)
    if rayleigh_equation(x, dubey_min(x)) < 0:
        break
    seed += 1
rows.append("# rayleigh10: seed %d, Dubey's lower end %r" % (seed, dubey_min(x)))
x = sample("rayleigh10", x)
rayleigh_rows("rayleigh10", x, None)

# The same law on a small scale (millimetres written in kilometres).
x = sample("rayleighsmall",
           0.005 + stats.rayleigh.rvs(scale=0.0002, size=50, random_state=707))
rayleigh_rows("rayleighsmall", x, None)

# A lowest value far below the others: Dubey's estimate is that value itself.
x = sample("rayleighoutlier", [0.0, 10.0, 10.5, 11.0, 11.5, 12.0, 10.2, 11.8])
assert dubey_min(x) == x.min()
rayleigh_rows("rayleighoutlier", x, None)

with open("fits.txt", "w") as out:
    out.write("# Made by make_fits.py (numpy %s, scipy %s); do not edit.\n"
              % (np.__version__, __import__("scipy").__version__))
    out.write("\n".join(rows) + "\n")
