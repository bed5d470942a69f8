#!/usr/bin/python3
"""Log-likelihoods of the power function law for the model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_powerfunction_model.py

It writes powerfunction_model.txt next to itself, one line per case:

    label minimum maximum shape loglik x1 x2 ...

the log-likelihood the sum of scipy's powerlaw.logpdf (shape alpha, loc
the minimum, scale maximum - minimum) over the values, drawn from the law
itself with a fixed seed or listed; each sum is checked against the 60-digit
sum of ln alpha - ln(b - a) + (alpha - 1) ln((x - a) / (b - a))
(bounded_model_table.py). The ends are powers of two apart where the
shape is steep, so that scipy's own (x - a) / (b - a) is exact.
"""
from scipy import stats

from bounded_model_table import write_bounded_table

# (label, minimum, maximum, shape, values or a sample size)
CASES = [
    ("moderate", 1.0, 10.0, 2.5, 40),
    ("pole", -3.0, 5.0, 0.4, 40),
    ("uniform", 2.0, 7.0, 1.0, 30),
    ("steep", 0.0, 4.0, 60.0, 30),
    ("narrow", 1000.0, 1000.5, 3.0, 30),
    ("onmaximum", 0.0, 2.0, 1.5, [0.25, 1.0, 2.0, 2.0]),
]


def exact(x, a, b, alpha):
    w = b - a
    return alpha.ln() - w.ln() + (alpha - 1) * ((x - a) / w).ln()


def main():
    write_bounded_table("powerfunction_model.txt", CASES,
                        lambda a, b, alpha: stats.powerlaw(alpha, loc=a, scale=b - a), exact, 20261217)


if __name__ == "__main__":
    main()
