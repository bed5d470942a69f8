#!/usr/bin/python3
"""Johnson SU and SB log-likelihoods for johnson_model_test.cpp.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_johnson_model.py

It writes johnsonsu_model.txt and johnsonsb_model.txt next to itself
(columns: model_tables.py). Parameters in the program's order: SU location
xi, scale lamda, shapes gamma, delta (scipy's johnsonsu with a = gamma, b =
delta, loc = xi, scale = lamda); SB lower end m, range lamda, shapes gamma,
delta (scipy's johnsonsb likewise, loc = m). The members: ordinary ones,
values far out in the tails (next to the ends for SB), and members next to
the normal law of mean 0.5 and standard deviation 2 and next to the
lognormal law (1, 0.3, 0.6) at t = 1e-3 and 1e-6, the members the models'
limit rows give (johnsonsu_model.cpp, johnsonsb_model.cpp), where scipy's
sums lose digits and the 60-digit column is the reference.
"""
import math

import numpy as np
from scipy import stats

from model_tables import PI, exact, line, write


def su_exact(p, values):
    xi, lam, g, dl = (exact(v) for v in p)
    total = 0
    for x in values:
        z = (exact(x) - xi) / lam
        a = abs(z)
        asinh = (a + (a * a + 1).sqrt()).ln()
        if z < 0:
            asinh = -asinh
        v = g + dl * asinh
        total += dl.ln() - lam.ln() - (2 * PI).ln() / 2 - (1 + z * z).ln() / 2 - v * v / 2
    return total


def sb_exact(p, values):
    m, lam, g, dl = (exact(v) for v in p)
    total = 0
    for x in values:
        d = exact(x) - m
        u = m + lam - exact(x)
        v = g + dl * (d.ln() - u.ln())
        total += dl.ln() + lam.ln() - (2 * PI).ln() / 2 - d.ln() - u.ln() - v * v / 2
    return total


def su_near_normal(mean, sd, t):
    return (mean, sd / t, 0.0, 1.0 / t)


def su_near_lognormal(m, mu, sigma, t):
    u = -math.log(t) + 4.0 * sigma
    delta = 1.0 / sigma
    return (m, 2.0 * math.exp(mu - u), -delta * u, delta)


def sb_near_normal(mean, sd, t):
    lam = 4.0 * sd / t
    return (mean - 0.5 * lam, lam, 0.0, 1.0 / t)


def sb_near_lognormal(m, mu, sigma, t):
    log_k = 4.0 * sigma - 2.0 * math.log(t)
    delta = 1.0 / sigma
    return (m, math.exp(mu + log_k), delta * log_k, delta)


def table(law, by_hand, members, far, near, rng):
    lines = []
    for p in members:
        frozen = law(p[2], p[3], loc=p[0], scale=p[1])
        values = [float(v) for v in frozen.rvs(size=12, random_state=rng)]
        lines.append(line(p, float(np.sum(frozen.logpdf(values))), by_hand(p, values), values))
    for p, values in far:
        frozen = law(p[2], p[3], loc=p[0], scale=p[1])
        lines.append(line(p, float(np.sum(frozen.logpdf(values))), by_hand(p, values), values))
    for p, values in near:
        frozen = law(p[2], p[3], loc=p[0], scale=p[1])
        lines.append(line(p, float(np.sum(frozen.logpdf(values))), by_hand(p, values), values))
    return lines


def main():
    rng = np.random.default_rng(20261218)
    members = [(0.0, 1.0, 0.0, 1.0), (-3.5, 2.0, -1.2, 0.8), (10.0, 0.5, 2.0, 3.0),
               (1e6, 1e3, 0.5, 1.5), (0.0, 1.0, -4.0, 0.4)]
    normal = lambda: [float(v) for v in 0.5 + 2.0 * rng.standard_normal(12)]
    lognormal = lambda: [float(v) for v in 1.0 + np.exp(0.3 + 0.6 * rng.standard_normal(12))]
    near = []
    for t in (1e-3, 1e-6):
        near.append((su_near_normal(0.5, 2.0, t), normal()))
        near.append((su_near_lognormal(1.0, 0.3, 0.6, t), lognormal()))
    far = [((0.0, 1.0, 0.3, 0.3), [-1e6, -1e3, -1.0, 0.0, 0.5, 10.0, 1e6, 1e30])]
    su = table(stats.johnsonsu, su_exact, members, far, near, rng)
    write("johnsonsu_model.txt",
          "Johnson SU log-likelihoods for johnson_model_test.cpp.\nMade by make_johnson_model.py.", su)

    members = [(0.0, 1.0, 0.0, 1.0), (-3.5, 6.0, -1.2, 0.8), (10.0, 0.5, 2.0, 3.0),
               (1e6, 1e3, 0.5, 1.5), (0.0, 1.0, 1.5, 0.4)]
    near = []
    for t in (1e-3, 1e-6):
        near.append((sb_near_normal(0.5, 2.0, t), normal()))
        near.append((sb_near_lognormal(1.0, 0.3, 0.6, t), lognormal()))
    far = [((0.0, 1.0, 0.2, 0.5), [1e-12, 1e-6, 0.3, 0.5, 0.9, 1.0 - 1e-6, 1.0 - 1e-12])]
    sb = table(stats.johnsonsb, sb_exact, members, far, near, rng)
    write("johnsonsb_model.txt",
          "Johnson SB log-likelihoods for johnson_model_test.cpp.\nMade by make_johnson_model.py.", sb)


if __name__ == "__main__":
    main()
