#!/usr/bin/python3
"""Log-likelihoods of the Erlang law for the model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_erlang_model.py

It writes erlang_model.txt next to itself, one line per case:

    label minimum shape scale loglik x1 x2 ...

the log-likelihood the sum of scipy's erlang.logpdf (integer shape k, loc
the minimum, scale) over the values, which are drawn from the law itself
with a fixed seed or, for the far values, listed. Each term is checked
against the law written in logarithms by hand: ln f = (k - 1) ln d - d /
scale - k ln scale - ln (k - 1)!, d = x - minimum. The table is written by
model_table.py.
"""
import math

from scipy import stats

from model_table import write_table

# (label, minimum, shape, scale, values or a sample size)
CASES = [
    ("moderate", 0.0, 3.0, 2.0, 40),
    ("exponential", -3.0, 1.0, 4.0, 40),
    ("narrow", 100.0, 60.0, 0.1, 30),
    ("wide", -1e6, 2.0, 3e4, 30),
    ("far", 0.0, 4.0, 1.0, [1e-100, 1e-5, 1.0, 5.0, 500.0]),
]


def by_hand(x, m, k, s):
    d = x - m
    return (k - 1.0) * math.log(d) - d / s - k * math.log(s) - math.lgamma(k)


def main():
    write_table("erlang_model.txt", CASES, lambda k, m, s: stats.erlang(k, loc=m, scale=s), by_hand, 20261222)


if __name__ == "__main__":
    main()
