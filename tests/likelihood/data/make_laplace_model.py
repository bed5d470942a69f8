#!/usr/bin/python3
"""Log-likelihoods of the Laplace law (location theta, scale phi) for the
model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_laplace_model.py

It writes laplace_model.txt next to itself (format: location_scale_table.py):
scipy's laplace.logpdf summed over values drawn from the law, and for the far
values the sum of -ln 2 - ln phi - |x - theta| / phi in 60-digit decimals.
"""
from decimal import Decimal

from scipy import stats

from location_scale_table import write

CASES = [
    ("moderate", 0.0, 1.0, 41),
    ("shifted", -250.0, 3.5, 40),
    ("narrow", 1e6, 1e-3, 31),
    ("wide", 5.0, 4e7, 30),
    ("onvalue", 2.0, 0.5, [2.0, 1.0, 3.5, 2.0, 0.25]),
    ("far", 0.0, 1e-5, [1e-300, -3e-5, 1e3, -1e250]),
]


def exact(x, theta, phi):
    return -Decimal(2).ln() - phi.ln() - abs(x - theta) / phi


def main():
    write("laplace_model.txt", CASES, lambda a, b: stats.laplace(loc=a, scale=b), exact, 20261217)


if __name__ == "__main__":
    main()
