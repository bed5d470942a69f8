#!/usr/bin/python3
"""Log-likelihoods of the uniform law for the model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_uniform_model.py

It writes uniform_model.txt next to itself, one line per case:

    label minimum maximum 0.0 loglik x1 x2 ...

the log-likelihood the sum of scipy's uniform.logpdf (loc the minimum,
scale maximum - minimum) over the values, drawn from the law itself with a
fixed seed or listed (values on both ends among them); each sum is checked
against the 60-digit sum of -ln(b - a) (bounded_model_table.py).
"""
from scipy import stats

from bounded_model_table import write_bounded_table

# (label, minimum, maximum, unused, values or a sample size)
CASES = [
    ("moderate", 4.0, 10.0, 0.0, 40),
    ("onends", -1.0, 3.0, 0.0, [-1.0, 0.0, 2.5, 3.0]),
    ("narrow", 1e6, 1e6 + 0.125, 0.0, 20),
    ("wide", -1e300, 1e300, 0.0, [-5e299, 0.0, 1e300]),
]


def exact(x, a, b, _):
    return -(b - a).ln()


def main():
    write_bounded_table("uniform_model.txt", CASES, lambda a, b, _: stats.uniform(a, b - a), exact, 20261221)


if __name__ == "__main__":
    main()
