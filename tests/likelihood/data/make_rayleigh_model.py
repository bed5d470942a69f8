#!/usr/bin/python3
"""Log-likelihoods of the Rayleigh law (lower end m, scale sigma) for the
model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_rayleigh_model.py

It writes rayleigh_model.txt next to itself (format: location_scale_table.py):
scipy's rayleigh.logpdf (loc the end) summed over values drawn from the law,
and for the far values the sum of ln(x - m) - 2 ln sigma - (x - m)^2 /
(2 sigma^2) in 60-digit decimals.
"""
from scipy import stats

from location_scale_table import write

CASES = [
    ("moderate", 0.0, 1.0, 40),
    ("shifted", -250.0, 3.5, 40),
    ("narrow", 1e6, 1e-3, 30),
    ("wide", -1e6, 4e4, 30),
    ("nearend", 2.0, 1.0, [2.0 + 1e-9, 2.5, 3.0, 4.25]),
    ("far", 0.0, 1e-5, [1e-150, 3e-5, 1e-3]),
    ("farscale", -1.0, 1e150, [1e-300, 1.0, 1e152]),
]


def exact(x, m, sigma):
    d = x - m
    return d.ln() - 2 * sigma.ln() - d * d / (2 * sigma * sigma)


def main():
    write("rayleigh_model.txt", CASES, lambda a, b: stats.rayleigh(loc=a, scale=b), exact, 20261217)


if __name__ == "__main__":
    main()
