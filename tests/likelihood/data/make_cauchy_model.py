#!/usr/bin/python3
"""Log-likelihoods of the Cauchy law (location theta, scale lamda) for the
model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_cauchy_model.py

It writes cauchy_model.txt next to itself (format: location_scale_table.py):
scipy's cauchy.logpdf summed over values drawn from the law, and for the far
values, where scipy's density underflows, the sum of
-ln pi - ln lamda - ln(1 + z^2) in 60-digit decimals.
"""
from scipy import stats

from location_scale_table import PI, write

CASES = [
    ("moderate", 0.0, 1.0, 40),
    ("shifted", -250.0, 3.5, 40),
    ("narrow", 1e6, 1e-3, 30),
    ("wide", 5.0, 4e7, 30),
    ("far", 0.0, 1e-10, [1e150, -1e200, 3e-11, 1e300, -2.5]),
    ("farscale", 1.0, 1e-150, [1.0, 1.5, -7.0, 1e308]),
]


def exact(x, theta, lamda):
    z = (x - theta) / lamda
    return -PI.ln() - lamda.ln() - (1 + z * z).ln()


def main():
    write("cauchy_model.txt", CASES, lambda a, b: stats.cauchy(loc=a, scale=b), exact, 20261217)


if __name__ == "__main__":
    main()
