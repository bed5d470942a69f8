#!/usr/bin/env python3
"""Reference values of the Kolmogorov-Smirnov distributions (scipy.stats).

Writes, next to this script:
  kstwo_cdf.csv  n, D, P(D_n <= D)   two-sided, n = 2..100, D across both tails
  ksone_cdf.csv  n, D, P(D+_n <= D)  one-sided, n = 2..100 and a few larger n
  kstwo_large.csv n, D, P(D_n <= D) two-sided, a few n above 100
  ks_ppf.csv     kind, n, p, D      quantiles of both statistics (kind 1 one-sided,
                                    2 two-sided)
Run: python3 make_ks.py  (needs scipy; made with scipy 1.10.1)
"""
import math
import os

import numpy as np
from scipy.stats import ksone, kstwo

here = os.path.dirname(os.path.abspath(__file__))

# Probability levels whose quantiles give the grid of D for each n, from the
# far lower tail to the far upper tail.
LEVELS = [1e-12, 1e-8, 1e-4, 0.01, 0.1, 0.25, 0.5, 0.75, 0.9, 0.95, 0.99, 0.999,
          1 - 1e-6, 1 - 1e-9, 1 - 1e-12]
FIXED_D = [0.05, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.99]


def two_sided():
    rows = []
    for n in range(2, 101):
        ds = {float(kstwo.ppf(q, n)) for q in LEVELS}
        ds.update(d for d in FIXED_D if d > 0.5 / n)
        # Just above the lower end 1/(2n) of the support.
        ds.add(0.5 / n * 1.01)
        for d in sorted(ds):
            if not (0.5 / n < d < 1.0):
                continue
            rows.append((n, d, float(kstwo.cdf(d, n))))
    with open(os.path.join(here, "kstwo_cdf.csv"), "w") as f:
        f.write("n,D,cdf\n")
        for n, d, c in rows:
            f.write(f"{n},{d!r},{c!r}\n")


def two_sided_large():
    rows = []
    for n in [101, 150, 200, 500, 1000, 10000]:
        for x in [0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.36, 1.5, 1.63, 1.8,
                  2.0, 2.5, 3.0]:
            d = x / math.sqrt(n)
            rows.append((n, d, float(kstwo.cdf(d, n))))
    with open(os.path.join(here, "kstwo_large.csv"), "w") as f:
        f.write("n,D,cdf\n")
        for n, d, c in rows:
            f.write(f"{n},{d!r},{c!r}\n")


def one_sided():
    rows = []
    for n in list(range(2, 101)) + [101, 150, 400, 1000, 10000]:
        ds = {float(ksone.ppf(q, n)) for q in [0.01, 0.1, 0.3, 0.5, 0.7, 0.9, 0.95, 0.99, 0.999, 0.9999]}
        ds.update(d for d in FIXED_D if d < 1.0)
        for d in sorted(ds):
            if not (0.0 < d < 1.0):
                continue
            rows.append((n, d, float(ksone.cdf(d, n))))
    with open(os.path.join(here, "ksone_cdf.csv"), "w") as f:
        f.write("n,D,cdf\n")
        for n, d, c in rows:
            f.write(f"{n},{d!r},{c!r}\n")


def quantiles():
    rows = []
    ns = [2, 3, 4, 5, 7, 10, 15, 20, 30, 50, 75, 100]
    ps = [0.01, 0.1, 0.3, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 0.975, 0.99, 0.999]
    for n in ns:
        for p in ps:
            rows.append((1, n, p, float(ksone.ppf(p, n))))
            rows.append((2, n, p, float(kstwo.ppf(p, n))))
    with open(os.path.join(here, "ks_ppf.csv"), "w") as f:
        f.write("kind,n,p,D\n")
        for k, n, p, d in rows:
            f.write(f"{k},{n},{p!r},{d!r}\n")


if __name__ == "__main__":
    two_sided()
    two_sided_large()
    one_sided()
    quantiles()
