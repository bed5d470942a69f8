#!/usr/bin/python3
"""Log-likelihoods of the triangular law for the model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_triangular_model.py

It writes triangular_model.txt next to itself, one line per case:

    label minimum maximum mode loglik x1 x2 ...

the log-likelihood the sum of scipy's triang.logpdf (c = (mode - minimum)
/ (maximum - minimum), loc the minimum, scale maximum - minimum) over the
values, drawn from the law itself with a fixed seed or listed (values on
the mode and the modes on an end among them); each sum is checked against
the 60-digit sum of ln 2 - ln(b - a) + ln((x - a) / (c - a)) left of the
mode and ln((b - x) / (b - c)) right of it (bounded_model_table.py). The
ends and modes are chosen so that scipy's c is exact.
"""
from scipy import stats

from bounded_model_table import write_bounded_table

# (label, minimum, maximum, mode, values or a sample size)
CASES = [
    ("moderate", 2.0, 12.0, 4.5, 40),
    ("onmode", 0.0, 8.0, 2.0, [0.5, 2.0, 2.0, 3.0, 7.5]),
    ("modeonlower", 1.0, 5.0, 1.0, [1.0, 1.5, 3.0, 4.75]),
    ("modeonupper", -4.0, 0.0, 0.0, [-3.5, -1.0, 0.0]),
    ("narrow", 1000.0, 1000.25, 1000.0625, 30),
    ("wide", -1e6, 3e6, 0.0, 30),
]


def exact(x, a, b, c):
    base = (2 / (b - a)).ln()
    if c > a and x <= c:
        return base + ((x - a) / (c - a)).ln()
    return base + ((b - x) / (b - c)).ln()


def main():
    write_bounded_table("triangular_model.txt", CASES,
                        lambda a, b, c: stats.triang((c - a) / (b - a), loc=a, scale=b - a), exact, 20261219)


if __name__ == "__main__":
    main()
