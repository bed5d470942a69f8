#!/usr/bin/python3
"""Samples whose likelihoods have two humps, the lower one reached first by
the fit's climb, and their maxima: the references of other_hump_test.cpp.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_other_humps.py

It writes next to itself the samples other_hump_<sample>.txt (one value a
line, 10 significant digits, read back before anything is computed) and
other_hump_maxima.txt, in the columns of maxima.txt:

    family sample method bound kind loglik p1 p2 p3 p4

kind "max" the highest maximum, which the fit must reach; "local" a lower
hump, which the fit must not end at. The samples:

  chisquared_thinned  9,000 values 1.2 N(0, 1) and 1,000 values 45 + 6 N(0, 1):
                      the chi-squared profile over the location has a hump
                      beside the smallest value (nu about 6) and a higher
                      one far below it (nu about 32). The values are put in
                      an order whose every fourth value (the thinned sample
                      a fit of many values climbs first: every k-th value
                      for k = n / 2500) holds 240 of the far-right values
                      where 250 would be their share, so that the thinned
                      sample ranks the near hump far above the far one.
  triangular_free     three-cluster mixture (seed 518) whose triangle
                      likelihood over the mode, the ends fitted for each,
                      has its highest hump reached only by the turns from
                      the middle value as the mode.
  triangular_held     the same kind (seed 2468), the lower end held a
                      millionth of the range below the smallest value (as
                      MleBound at the smallest value holds it): the highest
                      hump over the upper end and the mode.
  beta_pole_40/60     40 and 60 values of a beta law with both shapes below 1
                      (seeds 657 and 899), one to three of them moved into
                      the top hundredth of its range: with the minimum held
                      on the smallest value (the values on it left out), the
                      likelihood has a maximum inside (q above 1), and rises
                      above it without bound as the maximum nears the
                      largest value (q below 1; checked here on a grid of
                      gaps down to 1e-14 of the range). The "local" row is
                      the maximum inside.

How a maximum is found. Chi squared: the profile over the location (nu
solved from digamma(nu / 2) = mean ln(x - m) - ln 2 at each) on a grid of
400 distances below the smallest value, 1e-8 to 1e4 spreads, each local
maximum closed by a bounded Brent search in the logarithm of the distance
and polished by Nelder-Mead over (ln distance, nu) on the sum of
scipy.stats.chi2.logpdf. Triangular: every distinct data value and either
end as the mode (for given ends the likelihood is convex in the mode
between two values, so its maximum lies on one of them), the ends fitted
for each by BFGS over the logarithms of their gaps to the data from three
starts, each answer polished by Nelder-Mead (the upper end alone by a
bounded search where the lower end is held), the likeliest kept; the
log-densities are scipy.stats.triang.logpdf. Beta: the
profile over the upper end M (p and q by BFGS for each) on a grid of
gaps M - largest from 1e-14 to 1e4 ranges, the local maximum with q above
1 polished by Nelder-Mead over (ln gap, ln p, ln q) on the sum of
scipy.stats.beta.logpdf over the values above the smallest.
"""
import math
import os

import numpy as np
import scipy
from scipy import optimize, special, stats

HERE = os.path.dirname(os.path.abspath(__file__))
LN2 = math.log(2.0)


def write_sample(name, x):
    path = os.path.join(HERE, "other_hump_%s.txt" % name)
    with open(path, "w") as f:
        f.write("".join("%.10g\n" % v for v in x))
    return np.loadtxt(path)


def polished(negative, start):
    """Nelder-Mead from start, restarted from its answer until it gains no
    more."""
    p = np.array(start, dtype=float)
    value = negative(p)
    while True:
        r = optimize.minimize(negative, p, method="Nelder-Mead",
                              options={"xatol": 1e-12, "fatol": 1e-12,
                                       "maxiter": 40000, "maxfev": 80000})
        if not r.fun < value - 1e-12:
            return p, value
        p, value = r.x, r.fun


# ------------------------------------------------------------ chi squared

def chisquared_sample():
    rng = np.random.default_rng(11)
    n, far = 10000, 1000
    near = 1.2 * rng.standard_normal(n - far)
    right = 45.0 + 6.0 * rng.standard_normal(far)
    order = np.random.default_rng(0)
    near = list(order.permutation(near))
    right = list(order.permutation(right))
    places = n // 4
    kept = [right.pop() for _ in range(240)] + [near.pop() for _ in range(places - 240)]
    kept = list(order.permutation(kept))
    rest = list(order.permutation(near + right))
    x = []
    for i in range(places):
        x.append(kept[i])
        x += rest[3 * i:3 * i + 3]
    return np.array(x)


def digamma_inverse(y):
    a = math.exp(y) + 0.5 if y >= -2.22 else -1.0 / (y + 0.5772156649015329)
    for _ in range(100):
        a -= (special.digamma(a) - y) / special.polygamma(1, a)
    return a


def chisquared_profile(x, m):
    """The log-likelihood at location m with nu at its best there, and nu."""
    y = x - m
    logs = np.log(y)
    a = digamma_inverse(logs.mean() - LN2)
    n = len(x)
    value = (a - 1.0) * logs.sum() - y.sum() / 2.0 - n * a * LN2 - n * special.gammaln(a)
    return value, 2.0 * a


def chisquared_humps(x):
    x1 = x.min()
    spread = x.mean() - x1
    grid = np.log(spread) + np.log(10.0) * np.linspace(-8.0, 4.0, 400)
    values = [chisquared_profile(x, x1 - math.exp(t))[0] for t in grid]
    humps = []
    for i in range(1, len(grid) - 1):
        if values[i] > values[i - 1] and values[i] >= values[i + 1]:
            r = optimize.minimize_scalar(
                lambda t: -chisquared_profile(x, x1 - math.exp(t))[0],
                bounds=(grid[i - 1], grid[i + 1]), method="bounded",
                options={"xatol": 1e-12})
            nu = chisquared_profile(x, x1 - math.exp(r.x))[1]

            def negative(p):
                if not p[1] > 0.0:
                    return np.inf
                return -np.sum(stats.chi2.logpdf(x, p[1], loc=x1 - math.exp(p[0])))

            p, value = polished(negative, [r.x, nu])
            humps.append((-value, x1 - math.exp(p[0]), p[1]))
    return sorted(humps, reverse=True)


# ------------------------------------------------------------- triangular

def triangular_sample(seed):
    rng = np.random.default_rng(seed)
    n = int(rng.choice([60, 150, 400, 1000]))
    k = int(rng.integers(2, 5))
    w = rng.dirichlet(np.ones(k) * 0.8)
    parts = []
    for c in range(k):
        m = max(1, int(round(w[c] * n)))
        loc = rng.uniform(0, 10)
        sc = rng.uniform(0.05, 2.5)
        kind = rng.integers(0, 3)
        if kind == 0:
            parts.append(loc + sc * rng.standard_normal(m))
        elif kind == 1:
            parts.append(loc + sc * rng.uniform(-1, 1, m))
        else:
            parts.append(loc + sc * rng.triangular(-1, rng.uniform(-1, 1), 1, m))
    return rng.permutation(np.concatenate(parts))


def triangular_loglik(x, a, b, c):
    if not (a < x.min() and b > x.max() and a <= c <= b and a < b):
        return -np.inf
    return np.sum(stats.triang.logpdf(x, (c - a) / (b - a), loc=a, scale=b - a))


def triangular_maximum(x, lower=None):
    """The highest maximum over the ends (the upper one alone where `lower`
    is held) and the mode."""
    xs = np.sort(x)
    x1, xn = xs[0], xs[-1]
    r = xn - x1
    modes = sorted(set(xs))
    best = None

    def consider(value, a, b, c):
        nonlocal best
        if best is None or value > best[0]:
            best = (value, a, b, c)

    for mode in ["lower"] + modes + ["upper"]:
        def params(t):
            a = lower if lower is not None else x1 - math.exp(t[0])
            b = xn + math.exp(t[-1])
            c = a if mode == "lower" else b if mode == "upper" else mode
            return a, b, c

        def negative(t):
            if not np.all(np.abs(t) < 700.0):
                return np.inf
            return -triangular_loglik(x, *params(t))

        if lower is not None:
            grid = np.log(r) + np.linspace(-20.0, 10.0, 61)
            values = [negative([t]) for t in grid]
            i = int(np.argmin(values))
            s = optimize.minimize_scalar(lambda t: negative([t]),
                                         bounds=(grid[max(i - 1, 0)], grid[min(i + 1, 60)]),
                                         method="bounded", options={"xatol": 1e-12})
            consider(-s.fun, *params([s.x]))
            continue
        for scale in (0.01, 0.1, 1.0):
            start = [math.log(scale * r), math.log(scale * r)]
            s = optimize.minimize(negative, start, method="BFGS")
            t, value = polished(negative, s.x if np.isfinite(s.fun) else start)
            consider(-value, *params(t))
    return best


# ------------------------------------------------------------------- beta

def beta_sample(seed):
    rng = np.random.default_rng(seed)
    n = int(rng.choice([20, 40, 60, 100]))
    p = rng.uniform(0.2, 0.9)
    q = rng.uniform(0.3, 3)
    width = rng.uniform(1, 10)
    x = width * rng.beta(p, q, n)
    k = int(rng.integers(1, 4))
    x[:k] = width * (1 - rng.uniform(0, 0.01, k))
    return rng.permutation(x)


def beta_shapes(y, upper, start):
    """The best p, q for values y in (0, upper) and their log-likelihood."""
    a = np.mean(np.log(y / upper))
    b = np.mean(np.log1p(-y / upper))

    def negative(t):
        p, q = np.exp(t)
        return -((p - 1) * a + (q - 1) * b - special.betaln(p, q))

    def gradient(t):
        p, q = np.exp(t)
        d = special.digamma(p + q)
        return -np.array([(a - special.digamma(p) + d) * p, (b - special.digamma(q) + d) * q])

    r = optimize.minimize(negative, np.log(start), jac=gradient, method="BFGS",
                          options={"gtol": 1e-12})
    p, q = np.exp(r.x)
    return -len(y) * (r.fun + math.log(upper)), p, q


def beta_held_humps(x):
    """The maximum inside of the likelihood with the minimum held on the
    smallest value, and the profile at the smallest gap of the grid."""
    smallest = x.min()
    y = x[x > smallest] - smallest
    top = y.max()
    gaps = top * np.logspace(-14.0, 4.0, 181)
    profile = []
    start = (0.7, 2.0)
    for gap in gaps:
        value, p, q = beta_shapes(y, top + gap, start)
        start = (p, q)
        profile.append((value, p, q))
    inside = [i for i in range(1, len(gaps) - 1)
              if profile[i][0] > profile[i - 1][0] and profile[i][0] >= profile[i + 1][0]
              and profile[i][2] > 1.0]
    assert len(inside) == 1, inside
    i = inside[0]
    above = x[x > smallest]

    def negative(t):
        upper = top + math.exp(t[0])
        p, q = math.exp(t[1]), math.exp(t[2])
        return -np.sum(stats.beta.logpdf(above, p, q, loc=smallest, scale=upper))

    t, value = polished(negative, [math.log(gaps[i]), math.log(profile[i][1]),
                                   math.log(profile[i][2])])
    inner = (-value, smallest, smallest + top + math.exp(t[0]), math.exp(t[1]), math.exp(t[2]))
    # The rise towards the largest value: at the smallest gap, q below 1
    # and the likelihood above the maximum inside.
    assert profile[0][2] < 1.0 and profile[0][0] > inner[0] + 1.0, (profile[0], inner)
    return inner, profile[0][0]


def main():
    rows = []
    comments = []

    x = write_sample("chisquared_thinned", chisquared_sample())
    humps = chisquared_humps(x)
    assert len(humps) == 2, humps
    for kind, (value, m, nu) in zip(("max", "local"), humps):
        rows.append("chisquared chisquared_thinned mle 0 %s %r %r %r 0 0" % (kind, value, m, nu))

    x = write_sample("triangular_free", triangular_sample(518))
    value, a, b, c = triangular_maximum(x)
    rows.append("triangular triangular_free mle 0 max %r %r %r %r 0" % (value, a, b, c))

    x = write_sample("triangular_held", triangular_sample(2468))
    bound = x.min()
    lower = bound - max((x.max() - bound) * 1e-6, abs(bound) * 8.0 * np.finfo(float).eps)
    value, a, b, c = triangular_maximum(x, lower)
    rows.append("triangular triangular_held mlebound %r max %r %r %r %r 0" % (bound, value, a, b, c))

    for name, seed in (("beta_pole_40", 657), ("beta_pole_60", 899)):
        x = write_sample(name, beta_sample(seed))
        (value, m, upper, p, q), rise = beta_held_humps(x)
        rows.append("beta %s mle 0 local %r %r %r %r %r" % (name, value, m, upper, p, q))
        comments.append("# %s: with the minimum held, %r at 1e-14 of the range above the "
                        "largest value" % (name, rise))

    with open(os.path.join(HERE, "other_hump_maxima.txt"), "w") as f:
        f.write("# Made by make_other_humps.py (numpy %s, scipy %s); do not edit.\n"
                % (np.__version__, scipy.__version__))
        for line in comments:
            f.write(line + "\n")
        f.write("# family sample method bound kind loglik p1 p2 p3 p4\n")
        for line in rows:
            f.write(line + "\n")


if __name__ == "__main__":
    main()
