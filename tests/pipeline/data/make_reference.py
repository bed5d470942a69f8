#!/usr/bin/python3
"""Reference data of the fitting pipeline tests.

Writes the samples (one value per line, in entry order) and the reference
tables ("key value" lines) that tests/pipeline compares with. The test
statistics are computed here independently of the program: the
Kolmogorov-Smirnov statistic by scipy.stats.kstest, p-values by scipy's
exact distributions, and the Anderson-Darling sum, the chi-squared cells
with their merging rules, the empirical distribution table and the Gumbel
exceedance estimate by straightforward ports of their definitions, with the
distribution functions taken from scipy.

Run with /usr/bin/python3 (numpy, scipy) from this folder:  /usr/bin/python3 make_reference.py
"""
import decimal
import math
import os

import numpy as np
from scipy import stats

HERE = os.path.dirname(os.path.abspath(__file__))


def write_sample(name, values):
    with open(os.path.join(HERE, name), "w") as f:
        for v in values:
            f.write(repr(float(v)) + "\n")


def write_table(name, header, rows):
    with open(os.path.join(HERE, name), "w") as f:
        f.write("# " + header + "\n# written by make_reference.py\n")
        for key, value in rows:
            f.write("%s %s\n" % (key, repr(float(value))))


def mean(values):
    return math.fsum(values) / len(values)


def exponential_mle(x):
    lo = min(x)
    return lo, mean(x) - lo


def exponential_mom(x):
    m = mean(x)
    beta = math.sqrt(math.fsum((v - m) ** 2 for v in x) / (len(x) - 1))
    lo = min(x)
    return (lo if lo < m - beta else m - beta), beta


# ---------------------------------------------------------------------------
# Test statistics


def ks_runs(sorted_x, cdf, left=None):
    """The statistic over runs of equal values; `left` gives the left limit
    of a discrete distribution function."""
    n = len(sorted_x)
    plus = minus = 0.0
    a = 0
    while a < n:
        b = a
        while b + 1 < n and sorted_x[b + 1] == sorted_x[a]:
            b += 1
        f = cdf(sorted_x[a])
        plus = max(plus, (b + 1) / n - f)
        if left is None:
            minus = max(minus, f - a / n)
        elif a > 0:
            minus = max(minus, left(sorted_x[a]) - a / n)
        a = b + 1
    return max(plus, minus)


def anderson_darling(sorted_x, cdf):
    used = [cdf(v) for v in sorted_x]
    used = [f for f in used if 0.0 < f < 1.0]
    m = len(used)
    s = math.fsum(-(2 * i - 1) * math.log(f) - (2 * m + 1 - 2 * i) * math.log1p(-f)
                  for i, f in enumerate(used, start=1))
    return s / m - m, m


def anderson_darling_exponential(sorted_x, lo, beta):
    """The Anderson-Darling statistic of an exponential law (minimum lo,
    scale beta) in 60-digit decimal arithmetic, from the exact values of the
    doubles: no digit is lost to the cancellation in S / m - m nor to
    distribution function values far below the smallest double's reach."""
    ctx = decimal.Context(prec=60)
    one = decimal.Decimal(1)
    lo_d, beta_d = decimal.Decimal(lo), decimal.Decimal(beta)
    used = []
    for v in sorted_x:
        t = ctx.divide(ctx.subtract(decimal.Decimal(v), lo_d), beta_d)
        if t <= 0:
            continue
        if t < decimal.Decimal("1e-12"):  # 1 - e^-t by its series
            f = t - t * t / 2 + t * t * t / 6
        else:
            f = ctx.subtract(one, ctx.exp(-t))
        used.append((f, t))
    m = len(used)
    s = decimal.Decimal(0)
    for i, (f, t) in enumerate(used, start=1):
        # ln(1 - F) = -t exactly.
        s = ctx.add(s, ctx.subtract(ctx.multiply(-(2 * i - 1), ctx.ln(f)),
                                    ctx.multiply(2 * m + 1 - 2 * i, -t)))
    return float(ctx.subtract(ctx.divide(s, m), m)), m


def merge_forward(cells, threshold, key, keep_last):
    out = []
    i = 0
    while i < len(cells):
        e, o = cells[i]
        i += 1
        while i < len(cells) and (not keep_last or i + 1 < len(cells)) and \
                (o if key == "o" else e) < threshold:
            e += cells[i][0]
            o += cells[i][1]
            i += 1
        out.append((e, o))
    return out


def merge_backward(cells, threshold, key):
    cells = list(cells)
    while len(cells) > 1 and (cells[-1][1] if key == "o" else cells[-1][0]) < threshold:
        e, o = cells.pop()
        cells[-1] = (cells[-1][0] + e, cells[-1][1] + o)
    return cells


def chi_statistic(cells):
    return math.fsum((o - e) ** 2 / e for e, o in cells)


def histogram(x, r):
    lo, hi = min(x), max(x)
    w = (hi - lo) / r
    posts = [lo]
    for j in range(1, r):
        posts.append(posts[-1] + w)
    posts.append(hi)
    counts = [0] * r
    for v in x:
        c = math.floor((v - lo) / w)
        counts[min(max(c, 0), r - 1)] += 1
    return posts, counts


def chi_histogram_cells(x, r, cdf):
    n = len(x)
    posts, counts = histogram(x, r)
    expected = [n * cdf(posts[1])]
    for j in range(1, r - 1):
        expected.append(n * (cdf(posts[j + 1]) - cdf(posts[j])))
    expected.append(n * (1.0 - cdf(posts[r - 1])))
    cells = list(zip(expected, counts))
    cells = merge_forward(cells, 5.0, "e", False)
    return merge_backward(cells, 5.0, "e")


def chi_equal_probability_cells(x, r, ppf):
    n = len(x)
    m = r
    p = 1.0 / m
    if n * p < 5:
        m = n // 5
        p = 1.0 / m
    edges = [ppf(j * p) for j in range(m)]
    observed = [0] * m
    for v in x:
        j = sum(1 for a in edges if a <= v)
        observed[max(j - 1, 0)] += 1
    return [(n * p, o) for o in observed]


def integer_classes(x):
    lo, hi = min(x), max(x)
    classes = math.ceil(hi - lo) + 1
    pickets = [math.floor(lo) + j for j in range(classes)]
    counts = [0] * classes
    for v in x:
        c = math.floor(v - pickets[0] + 0.5)
        counts[min(max(c, 0), classes - 1)] += 1
    return pickets, counts


def chi_discrete_cells(x, dist, second_pass):
    n = len(x)
    pickets, counts = integer_classes(x)
    r = len(pickets)
    expected = [n * dist.cdf(pickets[0])]
    for j in range(1, r - 1):
        expected.append(n * dist.pmf(pickets[j]))
    expected.append(n * (1.0 - dist.cdf(pickets[r - 2])))
    cells = list(zip(expected, counts))
    cells = merge_forward(cells, 5.0, "o", True)
    cells = merge_backward(cells, 5.0, "o")
    if second_pass:
        t = max(e for e, _ in cells) / 3.0
        cells = merge_forward(cells, t, "e", False)
        cells = merge_backward(cells, t, "e")
    return cells


def chi_rows(prefix, cells):
    x2 = chi_statistic(cells)
    df = len(cells) - 1
    return [(prefix + "_bins", len(cells)), (prefix + "_stat", x2),
            (prefix + "_critical", stats.chi2.ppf(0.95, df)),
            (prefix + "_pvalue", stats.chi2.sf(x2, df))]


# ---------------------------------------------------------------------------
# Empirical checks of the ranking


def skewness(x):
    n = len(x)
    m = mean(x)
    s = math.sqrt(math.fsum((v - m) ** 2 for v in x) / (n - 1))
    return math.fsum((v - m) ** 3 for v in x) / (n * s ** 3)


def empirical_table(x):
    n = len(x)
    lo, hi = min(x), max(x)
    k = math.ceil((2.0 * n) ** (1.0 / 3.0))
    sk = abs(skewness(x))
    if sk > 1:
        k = math.trunc(math.sqrt(sk) * k)
    if all(v == math.floor(v) for v in x) and hi <= 5000 and hi - lo <= 5000:
        k = min(k, math.ceil(hi - lo) + 1)
    w = (hi - lo) / k
    posts = [lo]
    for j in range(1, k):
        posts.append(posts[-1] + w)
    posts.append(hi)
    cells = [0] * k
    for v in x:
        cells[min(max(math.floor((v - lo) / w), 0), k - 1)] += 1
    acc = [0.0]
    below = 0
    for j in range(1, k):
        below += cells[j - 1]
        acc.append(below / n)
    acc.append(1.0)
    return posts, acc, w


def emppoint_continuous(x):
    lo, hi = min(x), max(x)
    posts, acc, w = empirical_table(x)

    def f(v):
        if v <= lo:
            return 0.0
        if v >= hi:
            return 1.0
        i = next(j for j in range(len(posts)) if posts[j] >= v)
        i = max(i, 1)
        return acc[i - 1] + (v - posts[i - 1]) * (acc[i] - acc[i - 1]) / w
    return f


def emppoint_discrete(x):
    lo, hi = min(x), max(x)
    pickets, counts = integer_classes(x)
    n = len(x)
    cumulative = np.cumsum(counts) / n

    def f(v):
        if v <= lo:
            return 0.0
        if v >= hi:
            return 1.0
        j = max(i for i, p in enumerate(pickets) if p <= v)
        return float(cumulative[j])
    return f


def exceedance(x):
    n = len(x)
    g = n // 5
    if g < 5:
        return 0.75
    groups = [x[5 * i:5 * i + 5] for i in range(g)]
    maxima = [max(t) for t in groups]
    minima = [min(t) for t in groups]

    def gumbel(sample):
        m = mean(sample)
        var = math.fsum((v - m) ** 2 for v in sample) / (len(sample) - 1)
        return m, math.sqrt(var / 1.64493)
    mmax, bmax = gumbel(maxima)
    mmin, bmin = gumbel(minima)
    amax = mmax - 0.57722 * bmax
    amin = mmin + 0.57722 * bmin
    p = 1.0
    if bmin != 0:
        p = math.exp(-math.exp((min(x) - amin) / bmin))
    if bmax != 0:
        p *= math.exp(-math.exp(-(max(x) - amax) / bmax))
    return max(1.0 - p, 0.0)


def empirical_rows(prefix, x, continuous):
    n = len(x)
    xs = sorted(x)
    if continuous:
        d = ks_runs(xs, emppoint_continuous(x))
    else:
        f = emppoint_discrete(x)
        d = ks_runs(xs, f, left=lambda v: f(v - 1.0))
    return [(prefix + "_exceed", exceedance(x)), (prefix + "_d", d),
            (prefix + "_kspvalue", stats.kstwo.sf(d, n))]


# ---------------------------------------------------------------------------


def main():
    rng = np.random.default_rng(20261214)

    # Exponential samples: location 3, scale 2, six decimals.
    exp200 = np.round(3.0 + rng.exponential(2.0, 200), 6).tolist()
    exp100 = np.round(3.0 + rng.exponential(2.0, 100), 6).tolist()
    write_sample("exp200.txt", exp200)
    write_sample("exp100.txt", exp100)

    rows = []
    for tag, (lo, beta) in (("mle", exponential_mle(exp200)), ("mom", exponential_mom(exp200))):
        dist = stats.expon(loc=lo, scale=beta)
        ks = stats.kstest(exp200, dist.cdf)
        ad, m = anderson_darling(sorted(exp200), dist.cdf)
        rows += [(tag + "_min", lo), (tag + "_beta", beta), (tag + "_ks", ks.statistic),
                 (tag + "_ad", ad), (tag + "_adpoints", m)]
    write_table("gof_exp200.ref", "exponential sample of 200: fitted parameters, KS and AD", rows)

    rows = []
    lo, beta = exponential_mle(exp100)
    dist = stats.expon(loc=lo, scale=beta)
    for r in (8, 30):
        rows += chi_rows("equal%d" % r, chi_equal_probability_cells(exp100, r, dist.ppf))
    for r in (8, 12):
        rows += chi_rows("hist%d" % r, chi_histogram_cells(exp100, r, dist.cdf))
    d = stats.kstest(exp100, dist.cdf).statistic
    rows += [("ks", d), ("kspvalue", stats.kstwo.sf(d, 100))]
    write_table("chi_exp100.ref", "exponential sample of 100: chi-squared cells, KS p-value", rows)

    # Poisson sample with a long sparse upper tail (mixture), so that both
    # merging passes have work.
    pois = np.concatenate([rng.poisson(4.0, 90), rng.poisson(11.0, 10)]).astype(float)
    pois = pois.tolist()
    write_sample("poisson100.txt", pois)
    lam = mean(pois)
    dist = stats.poisson(lam)
    rows = [("lambda", lam)]
    rows += chi_rows("first", chi_discrete_cells(pois, dist, False))
    rows += chi_rows("second", chi_discrete_cells(pois, dist, True))
    xs = sorted(pois)
    d = ks_runs(xs, dist.cdf, left=lambda v: dist.cdf(v - 1.0))
    rows += [("ks", d), ("kspvalue", stats.kstwo.sf(d, len(pois)))]
    write_table("gof_poisson100.ref", "Poisson sample of 100: chi-squared cells and KS", rows)

    # Ranking's empirical checks.
    cont60 = np.round(rng.normal(50.0, 8.0, 60), 4).tolist()
    int60 = rng.poisson(6.0, 60).astype(float).tolist()
    cont25 = np.round(rng.uniform(0.0, 10.0, 25), 4).tolist()
    # Every group of five has the same maximum, 9: only the minima count.
    flat = []
    for g in range(6):
        group = np.round(rng.uniform(0.0, 8.0, 4), 3).tolist()
        group.insert(g % 5, 9.0)
        flat += group
    write_sample("rank_cont60.txt", cont60)
    write_sample("rank_int60.txt", int60)
    write_sample("rank_cont25.txt", cont25)
    write_sample("rank_flatmax30.txt", flat)
    rows = (empirical_rows("cont60", cont60, True) + empirical_rows("int60", int60, False) +
            empirical_rows("cont25", cont25, True) + empirical_rows("flat30", flat, True))
    rows += [("cont24_exceed", exceedance(cont25[:24]))]
    write_table("rank.ref", "empirical checks of the ranking", rows)

    # Exponential sample of 3007 whose smallest values lie so close to the
    # minimum that the distribution function there is far below 2^-200, and
    # whose bulk (four decimals) has ties: products of the distribution
    # function underflow many times over.
    tiny = [1e-300, 2e-300, 3e-300, 1e-250, 1e-120, 1e-30, 1e-8]
    bulk = np.round(1e-3 + np.random.default_rng(20261215).exponential(2.0, 3000), 4)
    under = tiny + bulk.tolist()
    write_sample("exp_underflow3007.txt", under)
    lo, beta = exponential_mle(under)
    ad, m = anderson_darling_exponential(sorted(under), lo, beta)
    write_table("gof_underflow.ref", "exponential sample of 3007 with values next to its "
                "minimum: fitted parameters and AD",
                [("min", lo), ("beta", beta), ("ad", ad), ("adpoints", m)])


if __name__ == "__main__":
    main()
