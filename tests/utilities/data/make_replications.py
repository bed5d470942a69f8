#!/usr/bin/python3
"""Writes replications.txt: the replications a t interval needs.

For each case (confidence c, standard deviation s, wanted width w) the count
starts at the normal estimate ceil((2 z s / w)^2), z the normal quantile at
(c + 1) / 2, and rises by one while (2 t s / w)^2 with t the t quantile at
(c + 1) / 2 with n degrees of freedom still exceeds n. Run with Debian's
python3-scipy: /usr/bin/python3 make_replications.py > replications.txt
"""
import math

from scipy import stats

CASES = [
    (0.95, 10.0, 2.0),
    (0.90, 3.0, 1.0),
    (0.99, 25.0, 4.0),
    (0.5, 1.0, 0.5),
    (0.99999, 2.0, 1.5),
    (0.95, 1.0, 10.0),
    (0.95, 50.0, 1.0),
]


def replications(c, s, w):
    p = (c + 1) / 2
    n = math.ceil((2 * stats.norm.ppf(p) * s / w) ** 2)
    while n > 0 and (2 * stats.t.ppf(p, n) * s / w) ** 2 > n:
        n += 1
    return max(n, 1)


print("# confidence sigma width replications, made by make_replications.py")
for c, s, w in CASES:
    print(f"{c!r} {s!r} {w!r} {replications(c, s, w)}")
