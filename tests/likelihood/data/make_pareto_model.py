#!/usr/bin/python3
"""Log-likelihoods of the Pareto law for the model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_pareto_model.py

It writes pareto_model.txt next to itself, one line per case:

    label minimum shape 0.0 loglik x1 x2 ...

the log-likelihood the sum of scipy's pareto.logpdf (b the shape, scale the
minimum) over the values, drawn from the law itself with a fixed seed or
listed (far values among them); each sum is checked against the 60-digit
sum of ln alpha - ln c - (alpha + 1) ln(x / c) (bounded_model_table.py).
"""
from scipy import stats

from bounded_model_table import write_bounded_table

# (label, minimum, shape, unused, values or a sample size)
CASES = [
    ("moderate", 2.0, 3.0, 0.0, 40),
    ("heavy", 0.5, 0.3, 0.0, 40),
    ("steep", 100.0, 250.0, 0.0, 30),
    ("onminimum", 1.5, 2.0, 0.0, [1.5, 1.5, 2.0, 9.0]),
    ("far", 1e-150, 0.01, 0.0, [1e-150, 1e-100, 1.0, 1e100, 1e150]),
]


def exact(x, c, alpha, _):
    return alpha.ln() - c.ln() - (alpha + 1) * (x / c).ln()


def main():
    write_bounded_table("pareto_model.txt", CASES, lambda c, alpha, _: stats.pareto(alpha, scale=c), exact, 20261220)


if __name__ == "__main__":
    main()
