#!/usr/bin/python3
"""Log-likelihoods of the chi-squared law for the model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_chisquared_model.py

It writes chisquared_model.txt next to itself, one line per case:

    label minimum nu 0 loglik x1 x2 ...

(the law has no third parameter: the column holds 0), the log-likelihood
the sum of scipy's chi2.logpdf (df nu, loc the minimum) over the values,
which are drawn from the law itself with a fixed seed or, for the far
values, listed. Each term is checked against the law written in
logarithms by hand: ln f = (nu/2 - 1) ln d - d/2 - (nu/2) ln 2 -
ln Gamma(nu/2), d = x - minimum. The table is written by model_table.py.
"""
import math

from scipy import stats

from model_table import write_table

# (label, minimum, nu, unused, values or a sample size)
CASES = [
    ("moderate", 0.0, 5.0, 0.0, 40),
    ("pole", -3.0, 1.2, 0.0, 40),
    ("real", 10.0, 2.75, 0.0, 30),
    ("many", -1e3, 400.0, 0.0, 30),
    ("far", 0.0, 3.0, 0.0, [1e-100, 1e-5, 1.0, 5.0, 300.0]),
]


def by_hand(x, m, nu, _):
    d = x - m
    return (nu / 2.0 - 1.0) * math.log(d) - d / 2.0 - nu / 2.0 * math.log(2.0) - math.lgamma(nu / 2.0)


def main():
    write_table("chisquared_model.txt", CASES, lambda nu, m, _: stats.chi2(nu, loc=m), by_hand, 20261221)


if __name__ == "__main__":
    main()
