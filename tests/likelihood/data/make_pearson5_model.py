#!/usr/bin/python3
"""Pearson 5 log-likelihoods for pearson5_model_test.cpp.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_pearson5_model.py

It writes pearson5_model.txt next to itself (columns: model_tables.py).
Parameters: lower end m, shape alpha, scale beta; scipy's invgamma with
a = alpha, loc = m, scale = beta. The members: ordinary ones, a heavy
tail (shape 1/2), a tiny shape whose values span hundreds of decades, and
members next to the normal law of mean 0.5 and standard deviation 2 (shape
2 + 1/t^2, the mean and standard deviation kept), where scipy's terms of
the size of the shape cancel.
"""
import numpy as np
from scipy import stats

from model_tables import exact, line, log_gamma, write


def exact_sum(m, a, b, values):
    m, a, b = exact(m), exact(a), exact(b)
    total = 0
    for x in values:
        d = exact(x) - m
        total += a * b.ln() - log_gamma(a) - (a + 1) * d.ln() - b / d
    return total


def main():
    rng = np.random.default_rng(20261218)
    members = [(0.0, 3.0, 2.0), (-1.0, 0.5, 1.0), (5.0, 30.0, 100.0), (0.0, 0.05, 0.01),
               (-1e6, 4.0, 1e-3)]
    lines = []
    for m, a, b in members:
        values = [float(v) for v in stats.invgamma.rvs(a, loc=m, scale=b, size=12, random_state=rng)]
        scipy_sum = float(np.sum(stats.invgamma.logpdf(values, a, loc=m, scale=b)))
        lines.append(line((m, a, b), scipy_sum, exact_sum(m, a, b, values), values))
    for t in (1e-3, 1e-6, 1e-8):
        a = 2.0 + 1.0 / (t * t)
        b = 2.0 * (a - 1.0) / t
        m = 0.5 - 2.0 / t
        values = [float(v) for v in 0.5 + 2.0 * rng.standard_normal(12)]
        scipy_sum = float(np.sum(stats.invgamma.logpdf(values, a, loc=m, scale=b)))
        lines.append(line((m, a, b), scipy_sum, exact_sum(m, a, b, values), values))
    write("pearson5_model.txt", __doc__.split("\n\n")[0] + "\nMade by make_pearson5_model.py.", lines)


if __name__ == "__main__":
    main()
