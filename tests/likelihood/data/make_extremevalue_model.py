#!/usr/bin/python3
"""Log-likelihoods of the extreme value laws (location tau, scale beta) for
the model's tests: type IA of the largest values (scipy's gumbel_r) and
type IB of the smallest (gumbel_l).

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_extremevalue_model.py

It writes extremevalueia_model.txt and extremevalueib_model.txt next to
itself (format: location_scale_table.py): scipy's logpdf summed over values
drawn from the law, and for the far values the sum of u - e^u - ln beta
(u = -(x - tau) / beta for IA, (x - tau) / beta for IB) in 60-digit
decimals.
"""
from scipy import stats

from location_scale_table import write

# The far values of IB; those of IA are their mirror images.
CASES = [
    ("moderate", 0.0, 1.0, 40),
    ("shifted", -250.0, 3.5, 40),
    ("narrow", 1e6, 1e-3, 30),
    ("wide", 5.0, 4e7, 30),
    ("far", 0.0, 1.0, [-1e300, -1.0, 0.5, 690.0]),
    ("farscale", 2.0, 1e200, [-1e300, 2.0, 5e202]),
]


def mirrored(cases):
    return [(label, -tau, beta, [-v for v in values] if isinstance(values, list) else values)
            for label, tau, beta, values in cases]


def log_density(sign):
    def exact(x, tau, beta):
        u = sign * (x - tau) / beta
        return u - u.exp() - beta.ln()
    return exact


def main():
    write("extremevalueia_model.txt", mirrored(CASES), lambda a, b: stats.gumbel_r(loc=a, scale=b),
          log_density(-1), 20261217)
    write("extremevalueib_model.txt", CASES, lambda a, b: stats.gumbel_l(loc=a, scale=b),
          log_density(1), 20261218)


if __name__ == "__main__":
    main()
