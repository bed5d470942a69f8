#!/usr/bin/python3
"""Lognormal log-likelihoods for lognormal_model_test.cpp.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_lognormal_model.py

It writes lognormal_model.txt next to itself (columns: model_tables.py).
Parameters: lower end m, log-scale mu, shape sigma; scipy's lognorm with
s = sigma, loc = m, scale = e^mu. The members: ordinary ones, a wide and a
narrow shape, values far from the end, and members next to the normal law
of mean 0.5 and standard deviation 2 (shape t, the mean and standard
deviation kept), where scipy's logarithm of (x - m) / scale sits next to 1.
"""
import math

import numpy as np
from scipy import stats

from model_tables import PI, exact, line, write


def exact_sum(m, mu, sigma, values):
    m, mu, sigma = exact(m), exact(mu), exact(sigma)
    total = 0
    for x in values:
        d = exact(x) - m
        l = d.ln() - mu
        total += -d.ln() - sigma.ln() - (2 * PI).ln() / 2 - l * l / (2 * sigma * sigma)
    return total


def near_normal(mean, sd, t):
    wm1 = math.expm1(t * t)
    return (mean - sd / math.sqrt(wm1), math.log(sd) - 0.5 * (t * t + math.log(wm1)), t)


def main():
    rng = np.random.default_rng(20261217)
    members = [(0.0, 0.0, 1.0), (-3.5, 1.2, 0.4), (2.0, -1.5, 2.5), (10.0, 5.0, 0.05),
               (-1e6, 3.0, 0.7)]
    lines = []
    for m, mu, sigma in members:
        values = m + np.exp(mu + sigma * rng.standard_normal(12))
        values = [float(v) for v in values]
        scipy_sum = float(np.sum(stats.lognorm.logpdf(values, sigma, loc=m, scale=math.exp(mu))))
        lines.append(line((m, mu, sigma), scipy_sum, exact_sum(m, mu, sigma, values), values))
    # Far values: a member with values from just above its end to 10^12 above it.
    far = [1e-9, 1e-4, 0.3, 1.0, 7.0, 1e3, 1e8, 1e12]
    lines.append(line((0.0, 0.0, 1.5), float(np.sum(stats.lognorm.logpdf(far, 1.5, scale=1.0))),
                      exact_sum(0.0, 0.0, 1.5, far), far))
    for t in (1e-3, 1e-6, 1e-8):
        m, mu, sigma = near_normal(0.5, 2.0, t)
        values = [float(v) for v in 0.5 + 2.0 * rng.standard_normal(12)]
        scipy_sum = float(np.sum(stats.lognorm.logpdf(values, sigma, loc=m, scale=math.exp(mu))))
        lines.append(line((m, mu, sigma), scipy_sum, exact_sum(m, mu, sigma, values), values))
    write("lognormal_model.txt", __doc__.split("\n\n")[0] + "\nMade by make_lognormal_model.py.", lines)


if __name__ == "__main__":
    main()
