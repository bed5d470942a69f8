#!/usr/bin/python3
"""Log-likelihoods of the inverse Gaussian law for the model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_inversegaussian_model.py

It writes inversegaussian_model.txt next to itself, one line per case:

    label minimum shape mean loglik x1 x2 ...

the log-likelihood the sum of scipy's invgauss.logpdf over the values
(scipy's law of mean mu and shape 1 scaled by the shape lambda: mu = mean /
lambda, scale lambda, loc the minimum), which are drawn from the law itself
with a fixed seed or, for the far values, listed. Each term is checked
against the law written in logarithms by hand:
ln f = ln sqrt(lambda / (2 pi d^3)) - lambda (d - mean)^2 / (2 mean^2 d),
d = x - minimum. The table is written by model_table.py.
"""
import math

from scipy import stats

from model_table import write_table

# (label, minimum, shape, mean, values or a sample size)
CASES = [
    ("moderate", 0.0, 3.0, 2.0, 40),
    ("skewed", -3.0, 0.4, 4.0, 40),
    ("narrow", 100.0, 5000.0, 10.0, 30),
    ("wide", -1e6, 2e4, 3e4, 30),
    ("far", 0.0, 3.0, 1.0, [0.05, 0.5, 1.0, 5.0, 40.0]),
]


def by_hand(x, m, lam, mean):
    d = x - m
    return 0.5 * math.log(lam / (2.0 * math.pi * d ** 3)) - lam * (d - mean) ** 2 / (2.0 * mean ** 2 * d)


def main():
    write_table("inversegaussian_model.txt", CASES,
                lambda lam, m, mean: stats.invgauss(mean / lam, loc=m, scale=lam), by_hand, 20261220)


if __name__ == "__main__":
    main()
