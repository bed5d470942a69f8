#!/usr/bin/python3
"""Log-densities of the beta and Pearson 6 families near the gamma law.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_log_densities.py

It writes log_densities.txt next to itself, one line per point:

    family p1 p2 p3 p4 x logpdf

with the parameters in the program's order (beta: minimum, maximum, p, q;
pearson6: minimum, beta, p, q). The members have a small first shape and a
second one up to 10^8 (the scale or range growing with it): the members a
fit meets on its way to the gamma law; and Pearson 6 members with a large
first shape and a small second one (the scale shrinking as the first shape
grows), which a fit with its minimum held meets on its way to the Pearson 5
law. There (p - 1) ln z - (p + q) ln(1 + z) is written -(p - 1) ln(1 + 1/z)
- (q + 1) ln(1 + z) for z above 1, whose two large terms would otherwise
cancel. In both, ln B(p, q) as a difference of
log-gamma functions loses its digits (and so does scipy's betaln from
q = 10^4 on); it is taken as ln Gamma(p) - ln poch(q, p), the Pochhammer
symbol Gamma(q + p) / Gamma(q) having its own asymptotic series.
"""
import math
import os

from scipy import special

HERE = os.path.dirname(os.path.abspath(__file__))

# (family, minimum, scale or maximum, p, q); the gamma law the members
# approach has shape p and scale 1.5.
MEMBERS = []
for q in (4.5, 1e3, 3e5, 5e7, 1e8):
    for p in (0.7, 2.5):
        MEMBERS.append(("pearson6", 0.25, 1.5 * q, p, q))
        MEMBERS.append(("beta", 0.25, 0.25 + 1.5 * (p + q), p, q))
# Near the Pearson 5 law of shape q and scale 1.5.
for p in (1e3, 3e5, 5e7, 1e8):
    for q in (0.7, 2.5):
        MEMBERS.append(("pearson6", 0.25, 1.5 / p, p, q))

POINTS = (0.3, 1.0, 4.0, 12.0)


def log_beta(p, q):
    if p > q:
        return log_beta(q, p)
    if q < 1e4:
        return float(special.betaln(p, q))
    return float(special.gammaln(p) - math.log(special.poch(q, p)))


def log_density(family, lo, second, p, q, x):
    if family == "pearson6":
        z = (x - lo) / second
        if z > 1.0:
            power = -(p - 1.0) * math.log1p(1.0 / z) - (q + 1.0) * math.log1p(z)
        else:
            power = (p - 1.0) * math.log(z) - (p + q) * math.log1p(z)
        return power - log_beta(p, q) - math.log(second)
    # The power of the farther end by log1p of the distance to the nearer:
    # a second shape of 10^8 multiplies its rounding.
    w = second - lo
    z, y = (x - lo) / w, (second - x) / w
    lz = math.log(z) if z <= y else math.log1p(-y)
    ly = math.log(y) if y < z else math.log1p(-z)
    return (p - 1.0) * lz + (q - 1.0) * ly - log_beta(p, q) - math.log(w)


def main():
    with open(os.path.join(HERE, "log_densities.txt"), "w") as out:
        out.write("# Written by make_log_densities.py; do not edit.\n")
        out.write("# family p1 p2 p3 p4 x logpdf\n")
        for family, lo, second, p, q in MEMBERS:
            for x in POINTS:
                if family == "beta" and x >= second:
                    continue
                value = log_density(family, lo, second, p, q, x)
                out.write("%s %r %r %r %r %r %r\n" % (family, lo, second, p, q, x, value))


if __name__ == "__main__":
    main()
