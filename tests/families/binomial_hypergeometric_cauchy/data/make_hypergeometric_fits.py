#!/usr/bin/python3
"""Reference maxima of the hypergeometric likelihood over whole numbers.

Run from this folder:  /usr/bin/python3 make_hypergeometric_fits.py
Needs numpy and scipy; writes hypergeometric_fits.csv next to this script. The
tests read only the .csv file.

hypergeometric_fits.csv   n,m,N,loglik,binomial,values...
    500 draws of scipy.stats.hypergeom for each true triple below, and the
    whole triple (n <= m: the sample size and the successes play symmetric
    roles) that maximises the log-likelihood over the box
        xmax <= n <= n_top,  2 n - xmin <= N <= N_top,  n <= m <= N - n + xmin,
    every (n, N) of the box visited and m found exactly for each: the
    log-likelihood is concave in m (the second difference of
    ln C(m, x) + ln C(N - m, n - x) in m is negative), so the best m is the
    first whose forward difference is not positive, found by bisection.
    loglik is the sum of scipy.stats.hypergeom.logpmf at that triple;
    binomial is the supremum of the likelihood as N grows without end (the
    binomial limit, maximised over its whole-number n). The script checks
    that the maximum lies inside the box in n, and in N unless it lies below
    the binomial limit (the likelihood then rises towards it and has no
    finite maximum).
"""
import numpy as np
from scipy import special, stats

gammaln = special.gammaln


class Sample:
    def __init__(self, x):
        self.x = np.asarray(x, dtype=float)
        self.v, self.c = np.unique(self.x, return_counts=True)
        self.lo, self.hi = self.v[0], self.v[-1]

    def fast_ll(self, n, m, N):
        def ln_c(a, b):
            return gammaln(a + 1) - gammaln(b + 1) - gammaln(a - b + 1)
        total = 0.0
        for v, c in zip(self.v, self.c):
            total = total + c * (ln_c(m, v) + ln_c(N - m, n - v) - ln_c(N, n))
        return total

    def ll(self, n, m, N):
        # population N holding m successes, n drawn
        return float(np.sum(stats.hypergeom.logpmf(self.x, N, m, n)))

    def best_m(self, n, N):
        a = np.full(N.shape, float(n))
        b = N - n + self.lo
        while True:
            active = a < b
            if not active.any():
                return a
            mid = np.floor((a + b) / 2)
            d = self.fast_ll(n, mid + 1, N) - self.fast_ll(n, mid, N)
            up = active & (d > 0)
            a = np.where(up, mid + 1, a)
            b = np.where(active & ~up, mid, b)


def scan(sample, n_top, N_top):
    best = (-np.inf, None)
    for n in range(int(sample.hi), n_top + 1):
        N = np.arange(2 * n - sample.lo, N_top + 1, dtype=float)
        if N.size == 0:
            continue
        m = sample.best_m(n, N)
        ll = sample.fast_ll(n, m, N)
        i = int(np.argmax(ll))
        if ll[i] > best[0]:
            best = (ll[i], (n, int(m[i]), int(N[i])))
    value, (n, m, N) = best
    assert n < n_top, ("maximum on the edge of the box", best)
    exact = sample.ll(n, m, N)
    assert abs(exact - value) < 1e-9 * abs(value), (exact, value)
    return n, m, N, exact


def binomial_limit(sample):
    mean = sample.x.mean()
    ns = range(int(sample.hi), 100000)
    return max(float(np.sum(stats.binom.logpmf(sample.x, n, mean / n))) for n in ns)


# (true n, m, N), the box (n_top, N_top) of the scan.
CASES = [
    ((35, 40, 103), (60, 12000)),
    ((8, 12, 30), (40, 3000)),
    ((25, 30, 60), (50, 3000)),
    ((12, 150, 1500), (40, 20000)),   # close to the binomial limit
]

rng = np.random.default_rng(20261214)
rows = []
for (n, m, N), box in CASES:
    x = stats.hypergeom.rvs(N, m, n, size=500, random_state=rng)
    sample = Sample(x)
    bn, bm, bN, ll = scan(sample, *box)
    limit = binomial_limit(sample)
    assert bN < box[1] or ll < limit, ("maximum on the edge of the box", bN, ll, limit)
    print((n, m, N), "->", (bn, bm, bN), ll, "binomial limit", limit, flush=True)
    rows.append([str(bn), str(bm), str(bN), repr(ll), repr(limit)] + [str(int(v)) for v in x])

with open("hypergeometric_fits.csv", "w") as f:
    for row in rows:
        f.write(",".join(row) + "\n")
