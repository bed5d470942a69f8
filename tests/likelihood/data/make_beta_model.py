#!/usr/bin/python3
"""Log-likelihoods of the beta law for the beta model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_beta_model.py

It writes beta_model.txt next to itself, one line per member and sample:

    sample minimum maximum p q loglik

the parameters in the program's order and loglik the sum of scipy's
beta.logpdf over the values of sample_<sample>.txt (math.fsum). The shapes
stay below 10^3, where scipy's logpdf keeps its digits; the ends lie beside
the values (a shape below 1 with its pole there), inside the range and far
from it. The upper end stays some 10^-3 of the range above the values:
scipy takes the distance to it as 1 - z, which keeps no digits of a
distance of 10^-9.
"""
import math
import os

from scipy import stats

HERE = os.path.dirname(os.path.abspath(__file__))

# (sample, minimum, maximum, p, q)
MEMBERS = [
    ("beta", 9.0, 30.0, 2.5, 3.5),
    ("beta", 10.44, 26.65, 0.6, 0.8),
    ("beta", 10.4420704, 26.7, 1.3, 0.45),
    ("beta", 5.0, 200.0, 4.0, 250.0),
    ("beta", -1e3, 1e3, 300.0, 320.0),
    ("uniform", 4.0, 10.0, 1.0, 1.0),
    ("uniform", 4.03038344, 10.5, 1.0, 2.0),
    ("gamma", 7.0, 1e3, 2.2, 400.0),
]


def values(sample):
    with open(os.path.join(HERE, "sample_%s.txt" % sample)) as f:
        return [float(line) for line in f if line.strip()]


def main():
    lines = []
    for sample, lo, hi, p, q in MEMBERS:
        x = values(sample)
        ll = math.fsum(stats.beta.logpdf(x, p, q, loc=lo, scale=hi - lo))
        lines.append("%s %r %r %r %r %r" % (sample, lo, hi, p, q, ll))
    with open(os.path.join(HERE, "beta_model.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
