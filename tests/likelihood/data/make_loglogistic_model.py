#!/usr/bin/python3
"""Log-likelihoods of the log-logistic law for the model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_loglogistic_model.py

It writes loglogistic_model.txt next to itself, one line per case:

    label minimum shape scale loglik x1 x2 ...

the log-likelihood the sum of scipy's fisk.logpdf (shape c, loc the
minimum, scale) over the values, which are drawn from the law itself with
a fixed seed or, for the far values, listed. scipy writes the log-density
as ln c - (c + 1) ln z - 2 ln(1 + z^-c), finite from z = 1e-150 up (the
lowest value here is 1e-140, where the model's second derivatives are
still doubles); each term is checked against the same law written in
logarithms by hand, ln c - ln s + (c - 1) ln z - 2 ln(1 + z^c), with
ln(1 + z^c) taken as c ln z + ln(1 + z^-c) for z above 1. The table is
written by model_table.py.
"""
import math

from scipy import stats

from model_table import write_table

# (label, minimum, shape, scale, values or a sample size)
CASES = [
    ("moderate", 0.0, 3.0, 2.0, 40),
    ("pole", -5.0, 0.6, 0.5, 40),
    ("narrow", 10.0, 40.0, 1e-3, 30),
    ("wide", 1e6, 1.2, 3e4, 30),
    ("far", 0.0, 2.0, 1.0, [1e-140, 1e-20, 0.5, 1.0, 7.0, 1e20, 1e150]),
    ("farshape", 0.0, 0.05, 2.0, [1e-140, 0.5, 3.0, 1e100, 1e300]),
]


def by_hand(x, m, c, s):
    lz = math.log((x - m) / s)
    w = c * lz
    soft = w + math.log1p(math.exp(-w)) if w > 0 else math.log1p(math.exp(w))
    return math.log(c) - math.log(s) + (c - 1.0) * lz - 2.0 * soft


def main():
    write_table("loglogistic_model.txt", CASES, lambda c, m, s: stats.fisk(c, loc=m, scale=s), by_hand, 20261217)


if __name__ == "__main__":
    main()
