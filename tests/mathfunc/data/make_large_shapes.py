#!/usr/bin/env python3
"""Reference values of the regularised incomplete gamma and beta functions
at large shapes, for special_test.cpp.

Each value is the integral of the density from a point 40 standard
deviations into the lower tail (where the tail left out is below 1e-300),
taken by mpmath's adaptive quadrature at 60 digits; the density's logarithm
is formed at that precision, so the large logarithms cancel exactly. This is
independent of the series, fractions and expansions under test.

Output: large_shapes.csv with the columns kind (gamma or beta), a, b (0 for
gamma), x, lower, upper; x is an exact double written with 17 digits.
Run: python3 make_large_shapes.py > large_shapes.csv
"""
import mpmath as mp

mp.mp.dps = 60


def gamma_tails(a, x):
    a = mp.mpf(a)
    x = mp.mpf(x)
    sd = mp.sqrt(a)
    lg = mp.loggamma(a)
    f = lambda t: mp.exp((a - 1) * mp.log(t) - t - lg)
    lo = max(a - 40 * sd, mp.mpf(0))
    hi = a + 60 * sd
    pts = lambda u, v: [u + (v - u) * k / 16 for k in range(17)]
    if x <= a:
        lower = mp.quad(f, pts(lo, x)) if x > lo else mp.mpf(0)
        return lower, 1 - lower
    upper = mp.quad(f, pts(x, hi))
    return 1 - upper, upper


def beta_tails(a, b, x):
    a = mp.mpf(a)
    b = mp.mpf(b)
    x = mp.mpf(x)
    n = a + b
    x0 = a / n
    sd = mp.sqrt(a * b / (n * n * (n + 1)))
    lb = mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(n)
    f = lambda t: mp.exp((a - 1) * mp.log(t) + (b - 1) * mp.log(1 - t) - lb)
    lo = max(x0 - 40 * sd, mp.mpf(0))
    hi = min(x0 + 40 * sd, mp.mpf(1))
    pts = lambda u, v: [u + (v - u) * k / 16 for k in range(17)]
    if x <= x0:
        lower = mp.quad(f, pts(lo, x)) if x > lo else mp.mpf(0)
        return lower, 1 - lower
    upper = mp.quad(f, pts(x, hi)) if x < hi else mp.mpf(0)
    return 1 - upper, upper


STEPS = [-6.0, -3.0, -1.0, -0.3, 0.0, 0.3, 1.0, 3.0, 6.0]

print("kind,a,b,x,lower,upper")
for a in [1e3, 1e5, 1e7, 2.0**31, 1e9, 1e12, 1e15]:
    for s in STEPS:
        x = a + s * a ** 0.5
        lower, upper = gamma_tails(a, x)
        print("gamma,%r,0,%r,%s,%s" % (a, x, mp.nstr(lower, 20), mp.nstr(upper, 20)))

for a, b in [(1e4, 1e4), (1e5, 3e5), (1e9, 1e9), (2e12, 1e12), (1e15, 1e15), (1e6, 1e15)]:
    n = a + b
    x0 = a / n
    sd = (a * b / (n * n * (n + 1))) ** 0.5
    for s in STEPS:
        x = x0 + s * sd
        lower, upper = beta_tails(a, b, x)
        print("beta,%r,%r,%r,%s,%s" % (a, b, x, mp.nstr(lower, 20), mp.nstr(upper, 20)))

# Shapes just above where the expansion near the mean takes over, either
# shape the smaller, with points next to the edge of its reach.
for a, b in [(3001.0, 3001.0), (3001.0, 9000.0), (2e4, 3500.0)]:
    n = a + b
    x0 = a / n
    sd = (a * b / (n * n * (n + 1))) ** 0.5
    for s in STEPS + [-2.9, -2.0, 2.0, 2.9]:
        x = x0 + s * sd
        lower, upper = beta_tails(a, b, x)
        print("beta,%r,%r,%r,%s,%s" % (a, b, x, mp.nstr(lower, 20), mp.nstr(upper, 20)))
