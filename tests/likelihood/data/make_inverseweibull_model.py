#!/usr/bin/python3
"""Log-likelihoods of the inverse Weibull law for the model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_inverseweibull_model.py

It writes inverseweibull_model.txt next to itself, one line per case:

    label minimum shape rate loglik x1 x2 ...

the log-likelihood the sum of scipy's invweibull.logpdf (shape c, loc the
minimum, scale 1 / rate) over the values, which are drawn from the law
itself with a fixed seed or, for the far values, listed (scipy takes the
logarithm of the density, which leaves the doubles below 0.15 and above
1e50 at shape 3). Each term is checked against the law written in logarithms by hand:
ln f = ln(c rate) - (c + 1) L - e^(-c L), L = ln(rate (x - minimum)).
The table is written by model_table.py.
"""
import math

from scipy import stats

from model_table import write_table

# (label, minimum, shape, rate, values or a sample size)
CASES = [
    ("moderate", 0.0, 2.5, 0.5, 40),
    ("heavy", -3.0, 0.7, 4.0, 40),
    ("narrow", 100.0, 40.0, 0.1, 30),
    ("wide", -1e6, 1.3, 3e-5, 30),
    ("far", 0.0, 3.0, 1.0, [0.15, 0.5, 1.0, 5.0, 1e50]),
]


def by_hand(x, m, c, rate):
    lz = math.log(rate * (x - m))
    return math.log(c * rate) - (c + 1.0) * lz - math.exp(-c * lz)


def main():
    write_table("inverseweibull_model.txt", CASES,
                lambda c, m, rate: stats.invweibull(c, loc=m, scale=1.0 / rate), by_hand, 20261219)


if __name__ == "__main__":
    main()
