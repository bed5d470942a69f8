#!/usr/bin/python3
"""The log-logistic likelihood maximum of a symmetric sample, the reference
of mirrored_sample_test.cpp.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_mirrored_maximum.py

The sample is sample_normal.txt together with each of its values negated
(2,000 values, symmetric about 0). It writes next to itself
mirrored_maximum.txt, in the columns of maxima.txt:

    family sample method bound kind loglik p1 p2 p3 p4

one line, the log-logistic fit with every parameter free (p1..p3 the
minimum, p and beta of fisk(p, loc=minimum, scale=beta)): the best of
Nelder-Mead searches from several starts, each restarted from its answer
until it gains no more. The likelihood has this interior maximum; its
supremum as the minimum runs to minus infinity, the logistic law fitted to
the same values, lies far below it (printed too, as a comment).
"""
import os

import numpy as np
import scipy
from scipy import optimize, stats

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    half = np.loadtxt(os.path.join(HERE, "sample_normal.txt"))
    x = np.concatenate([half, -half])
    smallest = x.min()

    def negative(p):
        if not (p[1] > 0.0 and p[2] > 0.0 and p[0] < smallest):
            return np.inf
        return -np.sum(stats.fisk.logpdf(x, p[1], loc=p[0], scale=p[2]))

    best = None
    for start in ([smallest - 1.0, 1.2, 60.0], [smallest - 10.0, 2.0, 150.0],
                  [smallest - 100.0, 3.0, 300.0], [smallest - 0.5, 1.6, 100.0]):
        p = np.array(start)
        value = negative(p)
        while True:
            r = optimize.minimize(negative, p, method="Nelder-Mead",
                                  options={"xatol": 1e-12, "fatol": 1e-12,
                                           "maxiter": 40000, "maxfev": 80000})
            if not r.fun < value - 1e-12:
                break
            p, value = r.x, r.fun
        if best is None or value < best[1]:
            best = (p, value)
    p, value = best
    loc, scale = stats.logistic.fit(x)
    logistic = np.sum(stats.logistic.logpdf(x, loc, scale))
    with open(os.path.join(HERE, "mirrored_maximum.txt"), "w") as f:
        f.write("# Made by make_mirrored_maximum.py (numpy %s, scipy %s); do not edit.\n"
                % (np.__version__, scipy.__version__))
        f.write("# The logistic law fitted to the same values: log-likelihood %.17g\n"
                % logistic)
        f.write("# family sample method bound kind loglik p1 p2 p3 p4\n")
        f.write("loglogistic mirrored_normal mle 0 max %.17g %.17g %.17g %.17g 0\n"
                % (-value, p[0], p[1], p[2]))


if __name__ == "__main__":
    main()
