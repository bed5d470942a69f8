#!/usr/bin/env python3
"""Writes hermite.csv: nodes and weights of the n-point Gauss-Hermite rule for
the weight exp(-t^2), from numpy.polynomial.hermite.hermgauss.

Columns: n, i, node, weight (nodes ascending). Run from this folder:
    python3 make_hermite.py
"""
import numpy
from numpy.polynomial.hermite import hermgauss

SIZES = [2, 3, 4, 5, 6, 7, 8, 10, 13, 20, 21, 32, 50, 64, 100, 142]

with open("hermite.csv", "w") as out:
    out.write("# n,i,node,weight  (numpy %s hermgauss)\n" % numpy.__version__)
    for n in SIZES:
        nodes, weights = hermgauss(n)
        for i, (x, w) in enumerate(zip(nodes, weights)):
            out.write("%d,%d,%.17g,%.17g\n" % (n, i, x, w))
