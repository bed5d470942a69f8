#!/usr/bin/python3
"""Log-likelihoods of the Pearson 6 law for the Pearson 6 model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_pearson6_model.py

It writes pearson6_model.txt next to itself, one line per member and
sample:

    sample minimum scale p q loglik

the parameters in the program's order and loglik the sum of scipy's
betaprime.logpdf (the law of the ratio of the shapes' gamma variates) over
the values of sample_<sample>.txt (math.fsum). The shapes stay below 10^3,
where scipy's logpdf keeps its digits; the lower end lies beside the
values (a first shape below 1 with its pole there) and far below them.
"""
import math
import os

from scipy import stats

HERE = os.path.dirname(os.path.abspath(__file__))

# (sample, minimum, scale, p, q)
MEMBERS = [
    ("pearson6", 4.0, 1.5, 3.0, 5.0),
    ("pearson6", 5.06394, 0.8, 0.55, 2.5),
    ("pearson6", -50.0, 2.0, 40.0, 3.0),
    ("gamma", 7.0, 600.0, 2.0, 300.0),
    ("pearson5", 9.0, 0.02, 500.0, 4.0),
    ("pearson5", -1e4, 3e3, 0.9, 0.7),
]


def values(sample):
    with open(os.path.join(HERE, "sample_%s.txt" % sample)) as f:
        return [float(line) for line in f if line.strip()]


def main():
    lines = []
    for sample, m, b, p, q in MEMBERS:
        x = values(sample)
        ll = math.fsum(stats.betaprime.logpdf(x, p, q, loc=m, scale=b))
        lines.append("%s %r %r %r %r %r" % (sample, m, b, p, q, ll))
    with open(os.path.join(HERE, "pearson6_model.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
