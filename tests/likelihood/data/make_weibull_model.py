#!/usr/bin/python3
"""Log-likelihoods of the Weibull law for the model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_weibull_model.py

It writes weibull_model.txt next to itself, one line per case:

    label minimum shape scale loglik x1 x2 ...

the log-likelihood the sum of scipy's weibull_min.logpdf (shape c, loc the
minimum, scale) over the values, which are drawn from the law itself with
a fixed seed or, for the far values, listed. scipy writes the log-density
as ln c + (c - 1) ln z - z^c, finite for far values; at shape 1 the value
on the minimum itself has log-density -ln(scale). Each term is checked
against the same law written in logarithms by hand. The table is written
by model_table.py.
"""
import math

from scipy import stats

from model_table import write_table

# (label, minimum, shape, scale, values or a sample size)
CASES = [
    ("moderate", 0.0, 1.5, 2.0, 40),
    ("pole", -3.0, 0.5, 4.0, 40),
    ("narrow", 100.0, 25.0, 10.0, 30),
    ("wide", -1e6, 1.1, 3e4, 30),
    ("far", 0.0, 3.0, 1.0, [1e-100, 1e-5, 1.0, 5.0, 8.8]),
    ("farshape", 0.0, 0.3, 0.01, [1e-140, 2.5, 1e100]),
    ("onend", 1.5, 1.0, 0.75, [1.5, 1.5, 1.75, 3.0, 4.5]),
]


def by_hand(x, m, c, s):
    if x == m and c == 1.0:
        return -math.log(s)
    lz = math.log((x - m) / s)
    return math.log(c) - math.log(s) + (c - 1.0) * lz - math.exp(c * lz)


def main():
    write_table("weibull_model.txt", CASES, lambda c, m, s: stats.weibull_min(c, loc=m, scale=s), by_hand, 20261218)


if __name__ == "__main__":
    main()
