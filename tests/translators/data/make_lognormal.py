#!/usr/bin/env python3
"""Writes lognormal.csv: the mean, standard deviation and variance of
lognormal distributions, from scipy.stats, for the translator tests.

Columns: mu, sigma (of the logarithm), mean, sd, variance.
Run: /usr/bin/python3 make_lognormal.py > lognormal.csv
"""
import math

from scipy import stats

CASES = [
    (0.0, 1.0),
    (1.0, 0.5),
    (-2.0, 0.1),
    (3.0, 2.0),
    (0.5, 0.01),
    (-1.0, 1.5),
    (10.0, 0.3),
    (2.0, 3.0),
]

print("mu,sigma,mean,sd,variance")
for mu, sigma in CASES:
    d = stats.lognorm(s=sigma, scale=math.exp(mu))
    print(f"{mu!r},{sigma!r},{d.mean()!r},{d.std()!r},{d.var()!r}")
