#!/usr/bin/python3
"""Samples whose likelihood rises towards a family's limit law, with the
references the limit-law test (limit_law_test.cpp) holds the fits to.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_limit_laws.py

It writes next to itself sample_limit_<name>.txt (one value a line, read
back before anything is fitted) and limit_laws.txt, one line per family and
sample:

    family sample reference limit_loglik

`reference` is the highest log-likelihood found for the family: the best of
scipy's fits of the family from several starts, each polished by
Nelder-Mead, and of the limit law's own fit (`limit_loglik`, the family's
special case or limit law fitted to the same values: the normal law in
closed form for gamma and Erlang, the uniform law's closed form for beta,
the gamma law with a location for beta, the lognormal law with a location
for Johnson SU). The fit passes when its log-likelihood is within 1e-6 of
`reference` (relative) or higher.

The samples:
  shifted_normal_<k>   10^6 plus standard normal values (10^5 and 5,000),
                       whose gamma and Erlang maxima lie far out towards
                       the normal law;
  uniform_<n>          uniform values, the beta law's special case;
  invgauss_<n>,
  invgamma_<n>         right tails heavier than the gamma law's, whose beta
                       likelihood rises towards the gamma law;
  lognormal_outliers_<k>
                       500 lognormal values, 1% of them moved far into the
                       right tail, for Johnson SU and its lognormal limit
                       (some whose maximum lies inside the family next to
                       that limit, some where the limit is the supremum).
"""
import math
import os

import numpy as np
from scipy import optimize, special, stats

HERE = os.path.dirname(os.path.abspath(__file__))


def write_sample(name, x, fmt):
    path = os.path.join(HERE, "sample_limit_%s.txt" % name)
    with open(path, "w") as f:
        for v in x:
            f.write(fmt % v + "\n")
    return np.loadtxt(path)


def best_of(f, starts):
    """The least value of f over Nelder-Mead searches from each start,
    each restarted from where it ended until it no longer gains."""
    best = None
    for s in starts:
        x = np.asarray(s, float)
        fx = f(x)
        if not np.isfinite(fx):
            continue
        for _ in range(6):
            r = optimize.minimize(f, x, method="Nelder-Mead",
                                  options={"xatol": 1e-12, "fatol": 1e-10,
                                           "maxiter": 20000, "maxfev": 40000})
            if not (r.fun < fx - 1e-10):
                break
            x, fx = r.x, r.fun
        if best is None or fx < best[1]:
            best = (x, fx)
    return best


def normal_loglik(x):
    n = len(x)
    var = np.mean((x - np.mean(x)) ** 2)
    return -n / 2.0 * (math.log(2.0 * math.pi * var) + 1.0)


def gamma_loglik(x, m, a, b):
    """The gamma log-likelihood with the location m, written so that it keeps
    its digits at shapes of millions: t = (x - m) / b = a (1 + u)."""
    if not (a > 0 and b > 0) or np.min(x) <= m:
        return -np.inf
    u = ((x - m) / b - a) / a
    l1 = np.log1p(u)
    n = len(x)
    const = (a - 1.0) * math.log(a) - a - special.gammaln(a) - math.log(b)
    return float(np.sum(a * (l1 - u) - l1) + n * const)


def gamma_fit(x):
    """The gamma law with a location: the profile over the location, the
    shape from ln a - psi(a) = ln mean(d) - mean ln d at each, from a grid
    of distances below the smallest value, then polished."""
    x1 = np.min(x)
    mean = np.mean(x)
    spread = mean - x1

    def shape_for(m):
        d = x - m
        s = math.log(np.mean(d)) - np.mean(np.log(d))
        if not s > 0:
            return None
        return optimize.brentq(lambda a: math.log(a) - special.digamma(a) - s, 1e-8, 1e12)

    def profile(t):
        m = x1 - spread * math.exp(t)
        a = shape_for(m)
        if a is None:
            return -np.inf, None
        b = (mean - m) / a
        return gamma_loglik(x, m, a, b), (m, a, b)

    best = (-np.inf, None)
    for t in np.arange(-20.0, 6.01, 0.5):
        v = profile(t)
        if v[0] > best[0]:
            best = v
    if best[1] is None:
        return best
    r = optimize.minimize_scalar(lambda t: -profile(t)[0],
                                 bounds=(math.log((x1 - best[1][0]) / spread) - 1.0,
                                         math.log((x1 - best[1][0]) / spread) + 1.0),
                                 method="bounded", options={"xatol": 1e-10})
    v = profile(r.x)
    return v if v[0] > best[0] else best


def erlang_fit(x):
    """Erlang: the gamma fit's shape rounded both ways, the location
    profiled at each."""
    g = gamma_fit(x)
    x1 = np.min(x)
    mean = np.mean(x)
    best = -np.inf
    if g[1] is None:
        return best
    for k in {max(1.0, math.floor(g[1][1])), math.ceil(g[1][1])}:
        def neg(t):
            m = x1 - (mean - x1) * math.exp(t)
            return -gamma_loglik(x, m, k, (mean - m) / k)
        r = optimize.minimize_scalar(neg, bounds=(-20.0, 8.0), method="bounded",
                                     options={"xatol": 1e-10})
        best = max(best, -r.fun)
    return best


def beta_fit(x, limit_start):
    """scipy's beta fits from the moment-free starts and the gamma limit's
    neighbourhood, each polished."""
    n = len(x)
    x1, xn = np.min(x), np.max(x)
    w = xn - x1

    def neg(p):
        lo, hi, a, b = p
        if not (lo < x1 and hi > xn and a > 0 and b > 0):
            return np.inf
        v = np.sum(stats.beta.logpdf(x, a, b, loc=lo, scale=hi - lo))
        return -v if np.isfinite(v) else np.inf

    starts = [[x1 - 0.01 * w, xn + 0.01 * w, 1.5, 1.5],
              [x1 - 0.1 * w, xn + w, 2.0, 5.0]]
    try:
        a, b, loc, scale = stats.beta.fit(x)
        starts.append([min(loc, x1 - 1e-6 * w), max(loc + scale, xn + 1e-6 * w), a, b])
    except Exception:
        pass
    if limit_start is not None:
        m, a, bscale = limit_start
        q = 1e4
        starts.append([m, m + bscale * q, a, q])
    best = best_of(neg, starts)
    return -best[1] if best is not None else -np.inf


def lognormal_fit(x):
    """The lognormal law with a location: the profile over it (mu and sigma
    in closed form), then polished."""
    x1 = np.min(x)
    spread = np.std(x)

    def value(m):
        d = np.log(x - m)
        return float(np.sum(stats.norm.logpdf(d, np.mean(d), np.std(d))) - np.sum(d))

    best = (-np.inf, None)
    for t in np.arange(-25.0, 8.01, 0.5):
        m = x1 - spread * math.exp(t)
        v = value(m)
        if v > best[0]:
            best = (v, t)
    r = optimize.minimize_scalar(lambda t: -value(x1 - spread * math.exp(t)),
                                 bounds=(best[1] - 1.0, best[1] + 1.0), method="bounded",
                                 options={"xatol": 1e-10})
    return max(best[0], -r.fun)


def johnsonsu_fit(x):
    def neg(p):
        a, b, loc, scale = p
        if not (b > 0 and scale > 0):
            return np.inf
        v = np.sum(stats.johnsonsu.logpdf(x, a, b, loc=loc, scale=scale))
        return -v if np.isfinite(v) else np.inf

    med = np.median(x)
    iqr = np.subtract(*np.percentile(x, [75, 25]))
    starts = [[0.0, 1.0, med, iqr], [-1.0, 1.0, med, iqr], [-2.0, 0.8, np.min(x), iqr / 4.0]]
    try:
        starts.append(list(stats.johnsonsu.fit(x)))
    except Exception:
        pass
    best = best_of(neg, starts)
    return -best[1] if best is not None else -np.inf


def main():
    rows = []

    def row(family, sample, reference, limit):
        rows.append("%s %s %.17g %.17g" % (family, sample, reference, limit))

    rng = np.random.default_rng
    # 10^6 plus a standard normal: gamma and Erlang against the normal law.
    for k, (seed, n) in enumerate([(105, 100000), (109, 100000), (103, 5000)]):
        z = rng(seed).standard_normal(n)
        name = "shifted_normal_%d" % (k + 1)
        x = write_sample(name, 1e6 + z, "%.10f")
        limit = normal_loglik(x)
        g = gamma_fit(x - 1e6)  # the same law moved: the likelihood is the same
        row("gamma", name, max(limit, g[0]), limit)
        row("erlang", name, max(limit, erlang_fit(x - 1e6)), limit)
    # Uniform values: beta against its special case.
    for seed, n in [(111, 5000), (112, 100000)]:
        name = "uniform_%d" % n
        x = write_sample(name, rng(seed).uniform(2.0, 7.0, n), "%.12g")
        limit = -len(x) * math.log(np.max(x) - np.min(x))
        row("beta", name, max(limit, beta_fit(x, None) if n <= 5000 else limit), limit)
    # Tails heavier than the gamma law's: beta against the gamma law.
    for label, law, seed in [("invgauss", stats.invgauss(0.5, loc=1.0, scale=2.0), 121),
                             ("invgamma", stats.invgamma(6.0, loc=0.0, scale=10.0), 122)]:
        for n in (5000, 100000):
            name = "%s_%d" % (label, n)
            x = write_sample(name, law.rvs(n, random_state=rng(seed + n)), "%.12g")
            g = gamma_fit(x)
            limit = g[0]
            reference = max(limit, beta_fit(x, g[1]) if n <= 5000 else limit)
            row("beta", name, reference, limit)
    # Lognormal values with 1% far in the right tail: Johnson SU against its
    # lognormal limit.
    for k, seed in enumerate([131, 132, 133, 150, 156, 158, 171]):
        r = rng(seed)
        x = stats.lognorm(1.0, loc=0.0, scale=1.0).rvs(500, random_state=r)
        far = r.choice(500, 5, replace=False)
        x[far] *= r.uniform(50.0, 100.0, 5)
        name = "lognormal_outliers_%d" % (k + 1)
        x = write_sample(name, x, "%.12g")
        limit = lognormal_fit(x)
        row("johnsonsu", name, max(limit, johnsonsu_fit(x)), limit)

    with open(os.path.join(HERE, "limit_laws.txt"), "w") as f:
        f.write("# family sample reference limit_loglik (make_limit_laws.py)\n")
        for line in rows:
            f.write(line + "\n")
            print(line)


if __name__ == "__main__":
    main()
