#!/usr/bin/python3
"""Reference data of the Pearson 5, Pearson 6 and log-logistic tests
(scipy 1.10, numpy 1.24). Run it from anywhere; it writes next to itself.

Parameter conventions of the program and their scipy counterparts:
  Pearson 5   (minimum m, alpha a, beta b)     invgamma(a, loc=m, scale=b)
  Pearson 6   (minimum m, beta b, p, q)        betaprime(p, q, loc=m, scale=b)
  LogLogistic (minimum m, p, beta)             fisk(p, loc=m, scale=beta)

Files:
  <family>_functions.txt
      rows "0 P1 P2 P3 P4 x pdf cdf sf"
           "1 P1 P2 P3 P4 prob ppf(prob) isf(prob)"
           "2 P1 P2 P3 P4 k m1 .. mk": the k moments that exist of the
             mean, standard deviation, skewness and excess kurtosis
      (three-parameter families carry P4 = 0). Pearson 6 takes its
      distribution function, upper tail and quantiles from
      scipy.special.betainc / betaincinv (the upper tail with the shapes
      swapped), the log-logistic its upper tail and its inverse written out:
      scipy's sf and isf go through 1 - cdf and lose the far upper tail.
  <family>_sample.txt
      a sample drawn from the family with a fixed seed (17 digits).
  loglogistic_sample2.txt, loglogistic_fits2.txt
      a second log-logistic sample and its profile maximum (kind 0 row).
  <family>_fits.txt
      rows "kind bound loglik P1 P2 P3 [P4]":
      kind 0: the maximum of the likelihood with the minimum free: the
              profile log-likelihood over the minimum (its inner maximum at
              a fixed minimum converged to the limit of double precision) is
              maximised by a grid and a bounded scalar search;
      kind 1: the maximum with the minimum fixed at `bound`, over the points
              above the bound (a bound equal to the data minimum leaves that
              point out, as the estimators do);
      kind 2: the moment fit (Mom) from the data statistics;
      kind 3: the moment fit with the minimum fixed at `bound` (MomBound);
              loglik is written as 0 in these rows.
      loglik is the log-likelihood of the points above the minimum.
"""
import math
import os
import warnings

import numpy as np
from scipy import optimize, special, stats

HERE = os.path.dirname(os.path.abspath(__file__))


def fsum(v):
    return math.fsum(v)


def write(name, lines, header):
    with open(os.path.join(HERE, name), "w") as f:
        for h in header:
            f.write("# " + h + "\n")
        for line in lines:
            f.write(line + "\n")


def num(v):
    return repr(float(v))


# ---------------------------------------------------------------------------
# Log-likelihoods over the points above the minimum

def p5_loglik(x, m, a, b):
    t = x[x > m] - m
    return fsum(a * math.log(b) - special.gammaln(a) - (a + 1.0) * np.log(t) - b / t)


def p6_loglik(x, m, b, p, q):
    z = (x[x > m] - m) / b
    return fsum((p - 1.0) * np.log(z) - (p + q) * np.log1p(z) - special.betaln(p, q) - math.log(b))


def ll_loglik(x, m, p, beta):
    z = (x[x > m] - m) / beta
    lz = np.log(z)
    return fsum(math.log(p) - math.log(beta) + (p - 1.0) * lz - 2.0 * np.logaddexp(0.0, p * lz))


# ---------------------------------------------------------------------------
# Fits at a fixed minimum

def p5_at(x, m):
    """Shape from psi(a) - ln a = k, k = -ln(mean 1/t) - mean ln t; b = a / mean(1/t)."""
    t = x[x > m] - m
    inv = fsum(1.0 / t) / len(t)
    ml = fsum(np.log(t)) / len(t)
    k = -math.log(inv) - ml

    def eq(a):
        return special.digamma(a) - math.log(a) - k

    lo, hi = 1e-3, 1.0
    while eq(hi) < 0:
        hi *= 2.0
    while eq(lo) > 0:
        lo /= 2.0
    a = optimize.brentq(eq, lo, hi, xtol=1e-15, rtol=8.9e-16, maxiter=500)
    b = a / inv
    return p5_loglik(x, m, a, b), (m, a, b)


def polish(nll, grad, start):
    """Minimise over log-parameters with BFGS to a tight gradient, then
    Newton steps with a finite-difference Hessian of the analytic gradient."""
    r = optimize.minimize(nll, start, jac=grad, method="BFGS",
                          options={"gtol": 1e-12, "maxiter": 10000})
    v = r.x
    for _ in range(20):
        g = grad(v)
        h = np.zeros((len(v), len(v)))
        for i in range(len(v)):
            e = np.zeros(len(v))
            e[i] = 1e-6
            h[:, i] = (grad(v + e) - grad(v - e)) / 2e-6
        try:
            step = np.linalg.solve(h, g)
        except np.linalg.LinAlgError:
            break
        trial = v - step
        if nll(trial) <= nll(v) + 1e-12:
            v = trial
        if np.max(np.abs(step)) < 1e-14:
            break
    return v


def p6_at(x, m, start=None):
    z0 = x[x > m] - m
    n = len(z0)
    lz0 = np.log(z0)

    def nll(v):
        lb, lp, lq = v
        if max(abs(lb), abs(lp), abs(lq)) > 300.0:
            return math.inf
        p, q = math.exp(lp), math.exp(lq)
        lz = lz0 - lb
        return -fsum((p - 1.0) * lz - (p + q) * np.logaddexp(0.0, lz)) + n * (special.betaln(p, q) + lb)

    def grad(v):
        lb, lp, lq = v
        p, q = math.exp(min(lp, 300.0)), math.exp(min(lq, 300.0))
        lz = lz0 - lb
        l1 = np.logaddexp(0.0, lz)
        w = 1.0 / (1.0 + np.exp(-lz))  # z / (1 + z)
        d_lb = (p - 1.0) * n - (p + q) * fsum(w) + n
        d_p = -(fsum(lz) - fsum(l1) - n * (special.digamma(p) - special.digamma(p + q))) * p
        d_q = -(-fsum(l1) - n * (special.digamma(q) - special.digamma(p + q))) * q
        return np.array([d_lb, d_p, d_q])

    if start is None:
        p, q, _, b = stats.betaprime.fit(z0, floc=0)
        start = np.log([b, p, q])
    v = polish(nll, grad, np.array(start))
    b, p, q = np.exp(v)
    return p6_loglik(x, m, b, p, q), (m, b, p, q), v


def ll_at(x, m, start=None):
    t = x[x > m] - m
    n = len(t)
    lt = np.log(t)

    def nll(v):
        lp, lbeta = v
        if max(abs(lp), abs(lbeta)) > 300.0:
            return math.inf
        p = math.exp(lp)
        lz = lt - lbeta
        return -fsum(lp - lbeta + (p - 1.0) * lz - 2.0 * np.logaddexp(0.0, p * lz))

    def grad(v):
        lp, lbeta = v
        p = math.exp(min(lp, 300.0))
        lz = lt - lbeta
        w = 1.0 / (1.0 + np.exp(-p * lz))  # z^p / (1 + z^p)
        d_lp = -(n + p * fsum(lz) - 2.0 * p * fsum(lz * w))
        d_lb = -(-n - (p - 1.0) * n + 2.0 * p * fsum(w))
        return np.array([d_lp, d_lb])

    if start is None:
        c, _, s = stats.fisk.fit(t, floc=0)
        start = np.log([c, s])
    v = polish(nll, grad, np.array(start))
    p, beta = np.exp(v)
    return ll_loglik(x, m, p, beta), (m, p, beta), v


# ---------------------------------------------------------------------------
# Moment fits, from the data statistics as the statistics document defines
# them: variance with divisor n - 1, skewness = (third central moment over n)
# / sd^3.

def data_stats(x):
    n = len(x)
    mean = fsum(x) / n
    d = x - mean
    var = fsum(d * d) / (n - 1)
    sd = math.sqrt(var)
    skew = fsum(d ** 3) / n / sd ** 3
    return mean, var, sd, skew


def dubey_min(x):
    xs = np.sort(x)
    x1, xn = xs[0], xs[-1]
    above = xs[xs > x1]
    if len(above) == 0:
        return x1
    x2 = above[0]
    if x2 < (x1 + xn) / 2:
        return (x1 * xn - x2 * x2) / (x1 + xn - 2 * x2)
    return x1


def p5_mom(x):
    mean, var, sd, g = data_stats(x)
    A = 16.0 / (g * g)
    a = math.sqrt(A * A + 4 * A) / 2 + A / 2 + 3
    b = math.sqrt((a - 1) ** 2 * var * (a - 2))
    return (min(x.min(), mean - b / (a - 1)), a, b)


def p5_mombound(x, c):
    mean, var, sd, g = data_stats(x)
    a = (mean - c) ** 2 / var + 2
    return (c, a, (mean - c) * (a - 1))


def p6_moments_at(x, c):
    mean, var, sd, g = data_stats(x)
    d = mean - c
    mu3 = g * sd ** 3
    q = (2 * var * d * d + 3 * d * mu3 - 4 * var * var) / (d * mu3 - 2 * var * var)
    p = d * d * (q - 1) / ((q - 2) * var - d * d)
    return (c, (q - 1) * d / p, p, q)


def ll_central(q):
    g = [math.gamma(1 + k / q) * math.gamma(1 - k / q) for k in (1, 2, 3)]
    m2 = g[1] - g[0] ** 2
    m3 = g[2] - 3 * g[0] * g[1] + 2 * g[0] ** 3
    return g[0], m2, m3


def ll_mom(x):
    mean, var, sd, g = data_stats(x)
    q = optimize.brentq(lambda q: g * g * ll_central(q)[1] ** 3 - ll_central(q)[2] ** 2, 3.0001, 1e4,
                        xtol=1e-14, rtol=8.9e-16)
    g1, m2, m3 = ll_central(q)
    beta = math.sqrt(var / m2)
    return (min(x.min(), mean - beta * g1), q, beta)


def ll_mombound(x, c):
    mean, var, sd, g = data_stats(x)
    f = lambda q: (mean - c) ** 2 * ll_central(q)[1] - ll_central(q)[0] ** 2 * var
    q = optimize.brentq(f, 2.0001, 1e4, xtol=1e-14, rtol=8.9e-16)
    return (c, q, (mean - c) / ll_central(q)[0])


# ---------------------------------------------------------------------------
# Profile maxima over the minimum

def profile(x, at, span):
    """Maximise at(x, m)[0] over m < min(x): a logarithmic grid of gaps below
    the data minimum, then a bounded scalar search around the best gap."""
    x1 = x.min()
    gaps = np.exp(np.linspace(math.log(span * 1e-6), math.log(span), 121))
    best = None
    for g in gaps:
        r = at(x, x1 - g)
        if best is None or r[0] > best[0]:
            best = (r[0], g)
    i = int(np.argmin(np.abs(gaps - best[1])))
    lo = math.log(gaps[max(i - 1, 0)])
    hi = math.log(gaps[min(i + 1, len(gaps) - 1)])
    r = optimize.minimize_scalar(lambda lg: -at(x, x1 - math.exp(lg))[0], bounds=(lo, hi),
                                 method="bounded", options={"xatol": 1e-12, "maxiter": 500})
    return at(x, x1 - math.exp(r.x))


# ---------------------------------------------------------------------------

class BetaPrimeTails:
    """betaprime's upper tail and its inverse from the incomplete beta
    function with the shapes swapped, I_(1/(1+z))(q, p), which keeps the far
    upper tail that 1 - cdf loses; the rest is scipy.stats.betaprime."""

    def __init__(self, m, b, p, q):
        self.m, self.b, self.p, self.q = m, b, p, q
        self.d = stats.betaprime(p, q, loc=m, scale=b)

    def pdf(self, x):
        return self.d.pdf(x)

    def cdf(self, x):
        return special.betainc(self.p, self.q, (x - self.m) / (x - self.m + self.b))

    def sf(self, x):
        return special.betainc(self.q, self.p, self.b / (x - self.m + self.b))

    def ppf(self, u):
        w = special.betaincinv(self.p, self.q, u)
        return self.m + self.b * w / (1.0 - w)

    def isf(self, u):
        v = special.betaincinv(self.q, self.p, u)
        return self.m + self.b * (1.0 - v) / v

    def stats(self, moments):
        return self.d.stats(moments=moments)


class FiskTails:
    """fisk with its upper tail 1 / (1 + z^p) and the inverse of that tail
    written out (scipy's sf and isf go through 1 - cdf); the rest is
    scipy.stats.fisk."""

    def __init__(self, m, p, beta):
        self.m, self.p, self.beta = m, p, beta
        self.d = stats.fisk(p, loc=m, scale=beta)

    def pdf(self, x):
        return self.d.pdf(x)

    def cdf(self, x):
        return self.d.cdf(x)

    def sf(self, x):
        return 1.0 / (1.0 + ((x - self.m) / self.beta) ** self.p)

    def ppf(self, u):
        return self.d.ppf(u)

    def isf(self, u):
        return self.m + self.beta * ((1.0 - u) / u) ** (1.0 / self.p)

    def stats(self, moments):
        return self.d.stats(moments=moments)


def functions_rows(dist, params, xs, probs, moment_count):
    rows = []
    p4 = list(params) + [0.0] * (4 - len(params))
    head = " ".join(num(v) for v in p4)
    for x in xs:
        rows.append("0 %s %s %s %s %s" % (head, num(x), num(dist.pdf(x)), num(dist.cdf(x)), num(dist.sf(x))))
    for p in probs:
        rows.append("1 %s %s %s %s" % (head, num(p), num(dist.ppf(p)), num(dist.isf(p))))
    m, v, s, k = dist.stats(moments="mvsk")
    mom = [float(m), math.sqrt(float(v)), float(s), float(k)][:moment_count]
    rows.append("2 %s %d %s" % (head, moment_count, " ".join(num(v) for v in mom)))
    return rows


def main():
    warnings.simplefilter("ignore")
    probs = [1e-9, 1e-6, 0.001, 0.02, 0.25, 0.5, 0.75, 0.98, 0.999, 1 - 1e-6]

    # Pearson 5 function tables.
    rows = []
    for (m, a, b) in [(0.0, 3.0, 2.0), (10.0, 4.5, 6.0), (-2.0, 0.7, 0.5), (1.0, 12.0, 30.0), (0.0, 1.0, 1.0)]:
        d = stats.invgamma(a, loc=m, scale=b)
        xs = [m + b * f for f in (0.02, 0.1, 0.3, 0.5, 1.0, 2.0, 5.0, 40.0, 1e4)]
        mc = sum(1 for k in (1, 2, 3, 4) if a > k)
        rows += functions_rows(d, (m, a, b), xs, probs, mc)
    write("pearson5_functions.txt", rows, ["scipy.stats.invgamma(alpha, loc=minimum, scale=beta); see make_references.py"])

    # Pearson 6 function tables.
    rows = []
    for (m, b, p, q) in [(0.0, 1.0, 2.0, 3.0), (5.0, 2.0, 3.0, 8.0), (-1.0, 0.5, 0.6, 1.5), (0.0, 3.0, 1.0, 4.5),
                         (2.0, 1.5, 60.0, 70.0), (0.0, 1.0, 5.0, 0.8)]:
        d = BetaPrimeTails(m, b, p, q)
        xs = [m + b * f for f in (1e-3, 0.1, 0.5, 1.0, 2.0, 5.0, 30.0, 1e3)]
        mc = sum(1 for k in (1, 2, 3, 4) if q > k)
        rows += functions_rows(d, (m, b, p, q), xs, probs, mc)
    write("pearson6_functions.txt", rows, ["scipy.stats.betaprime(p, q, loc=minimum, scale=beta), tails by scipy.special.betainc; see make_references.py"])

    # Log-logistic function tables.
    rows = []
    for (m, p, beta) in [(0.0, 2.0, 1.0), (2.0, 4.0, 3.0), (-5.0, 0.7, 2.0), (0.0, 1.0, 0.5), (10.0, 9.5, 20.0)]:
        d = FiskTails(m, p, beta)
        xs = [m + beta * f for f in (1e-3, 0.1, 0.5, 1.0, 2.0, 5.0, 30.0, 1e5)]
        mc = sum(1 for k in (1, 2, 3, 4) if p > k)
        rows += functions_rows(d, (m, p, beta), xs, probs, mc)
    write("loglogistic_functions.txt", rows, ["scipy.stats.fisk(p, loc=minimum, scale=beta), upper tail written out; see make_references.py"])

    # Samples and fits.
    rng = np.random.default_rng(20240613)
    n = 800

    x5 = stats.invgamma(4.0, loc=10.0, scale=6.0).rvs(size=n, random_state=rng)
    x6 = stats.betaprime(3.0, 8.0, loc=5.0, scale=2.0).rvs(size=n, random_state=rng)
    xl = stats.fisk(4.0, loc=2.0, scale=3.0).rvs(size=n, random_state=rng)
    x5 = np.array([float(repr(v)) for v in x5])
    x6 = np.array([float(repr(v)) for v in x6])
    xl = np.array([float(repr(v)) for v in xl])
    write("pearson5_sample.txt", [num(v) for v in x5], ["Pearson 5 (10, 4, 6): invgamma(4, loc=10, scale=6), seed 20240613"])
    write("pearson6_sample.txt", [num(v) for v in x6], ["Pearson 6 (5, 2, 3, 8): betaprime(3, 8, loc=5, scale=2)"])
    write("loglogistic_sample.txt", [num(v) for v in xl], ["LogLogistic (2, 4, 3): fisk(4, loc=2, scale=3)"])

    head = ["kind bound loglik P1 P2 ...; see make_references.py"]

    rows = []
    r = profile(x5, p5_at, 10.0)
    rows.append("0 0 %s %s" % (num(r[0]), " ".join(num(v) for v in r[1])))
    for bound in (10.0, 0.0, x5.min()):
        r = p5_at(x5, bound)
        rows.append("1 %s %s %s" % (num(bound), num(r[0]), " ".join(num(v) for v in r[1])))
    rows.append("2 0 0 %s" % " ".join(num(v) for v in p5_mom(x5)))
    rows.append("3 10.0 0 %s" % " ".join(num(v) for v in p5_mombound(x5, 10.0)))
    write("pearson5_fits.txt", rows, head)

    rows = []
    r = profile(x6, lambda x, m: p6_at(x, m), 5.0)
    rows.append("0 0 %s %s" % (num(r[0]), " ".join(num(v) for v in r[1])))
    for bound in (5.0, 4.9, x6.min()):
        r = p6_at(x6, bound)
        rows.append("1 %s %s %s" % (num(bound), num(r[0]), " ".join(num(v) for v in r[1])))
    rows.append("2 0 0 %s" % " ".join(num(v) for v in p6_moments_at(x6, dubey_min(x6))))
    rows.append("3 5.0 0 %s" % " ".join(num(v) for v in p6_moments_at(x6, 5.0)))
    write("pearson6_fits.txt", rows, head)

    rows = []
    r = profile(xl, lambda x, m: ll_at(x, m), 5.0)
    rows.append("0 0 %s %s" % (num(r[0]), " ".join(num(v) for v in r[1])))
    for bound in (2.0, 0.0, xl.min()):
        r = ll_at(xl, bound)
        rows.append("1 %s %s %s" % (num(bound), num(r[0]), " ".join(num(v) for v in r[1])))
    rows.append("2 0 0 %s" % " ".join(num(v) for v in ll_mom(xl)))
    rows.append("3 2.0 0 %s" % " ".join(num(v) for v in ll_mombound(xl, 2.0)))
    write("loglogistic_fits.txt", rows, head)

    # A second log-logistic sample, on which a likelihood that leaves out
    # the values at or below a free minimum draws the quasi-Newton search
    # onto the smallest value: the second of a series of random laws and
    # samples (each round draws a log-logistic, a Pearson 6 and a Pearson 5
    # law and sample from one stream).
    r2 = np.random.default_rng(7)
    for i in range(2):
        n2 = int(r2.choice([60, 200, 800]))
        p, beta, m = float(r2.uniform(1.5, 6)), float(r2.uniform(0.5, 5)), float(r2.uniform(-3, 3))
        x = stats.fisk(p, loc=m, scale=beta).rvs(size=n2, random_state=r2)
        if i == 1:
            break
        pp, q, b = float(r2.uniform(1.2, 5)), float(r2.uniform(4, 12)), float(r2.uniform(0.5, 5))
        stats.betaprime(pp, q, loc=m, scale=b).rvs(size=n2, random_state=r2)
        a, bb = float(r2.uniform(1.5, 8)), float(r2.uniform(0.5, 5))
        stats.invgamma(a, loc=m, scale=bb).rvs(size=n2, random_state=r2)
    x = np.array([float(repr(v)) for v in x])
    best = profile(x, lambda x, m: ll_at(x, m), 3.0 * beta)
    write("loglogistic_sample2.txt", [num(v) for v in x],
          ["LogLogistic (%r, %r, %r), n = %d; see make_references.py" % (m, p, beta, n2)])
    rows = ["0 0 %s %s" % (num(best[0]), " ".join(num(v) for v in best[1]))]
    write("loglogistic_fits2.txt", rows, head)


# ---------------------------------------------------------------------------
# Likelihood maxima over samples of known members and right-skewed samples

def skewed_samples(seed):
    """Right-skewed samples: about a hundred values over four decades, three
    thousand mostly small values with a long tail, and three hundred values
    with many ties (whole numbers)."""
    rng = np.random.default_rng(seed)
    decades = np.exp(rng.normal(1.0, 1.9, size=100))
    small = rng.exponential(1.0, size=3000)
    tail = rng.random(3000) < 0.08
    longtail = 0.5 + np.where(tail, rng.exponential(40.0, size=3000), small)
    ties = 1.0 + np.round(rng.gamma(2.0, 3.0, size=300))
    u = rng.random(100)
    odds = 0.01 + 5.0 * (u / (1.0 - u)) ** (1.0 / 1.1)
    return [("skewed_decades", np.round(decades, 6)), ("skewed_longtail", np.round(longtail, 6)),
            ("skewed_ties", ties), ("skewed_odds", np.round(odds, 6))]


def profile_maximum(x, at, grid=81):
    """The maximum over minima below the data (every point counted): a
    logarithmic grid of gaps from 1e-7 to 1e3 times the data's range, then a
    bounded search between the neighbours of the best gap. interior is 0 when
    the best gap is the first or last of the grid (the likelihood rises
    towards the smallest value or towards a minimum without end)."""
    x1 = x.min()
    span = x.max() - x1
    gaps = span * np.exp(np.linspace(math.log(1e-7), math.log(1e3), grid))
    values = []
    for g in gaps:
        try:
            values.append(at(x, x1 - g)[0])
        except (ValueError, FloatingPointError, np.linalg.LinAlgError):
            values.append(-math.inf)
    i = int(np.nanargmax(values))
    interior = 0 < i < grid - 1
    if not interior:
        return at(x, x1 - gaps[i]), 0
    lo, hi = math.log(gaps[i - 1]), math.log(gaps[i + 1])
    r = optimize.minimize_scalar(lambda lg: -at(x, x1 - math.exp(lg))[0], bounds=(lo, hi),
                                 method="bounded", options={"xatol": 1e-13, "maxiter": 500})
    best = at(x, x1 - math.exp(r.x))
    if best[0] < values[i]:
        best = at(x, x1 - gaps[i])
    return best, 1


def far_out(index, params, span):
    """A fit on the way to a limit of the family rather than at a maximum: a
    shape below 1e-4 or above 1e4, or a scale beyond 1e-6 to 1e6 times the
    data's range."""
    if index == 16:
        scale, shapes = params[1], params[2:]
    elif index == 15:
        scale, shapes = params[2], params[1:2]
    else:
        scale, shapes = params[2], params[1:2]
    return not (1e-6 * span < scale < 1e6 * span) or any(not (1e-4 < s < 1e4) for s in shapes)


def likelihood_maxima():
    rng = np.random.default_rng(20261214)
    members = [
        ("pearson5_member", stats.invgamma(4.0, loc=10.0, scale=6.0)),
        ("pearson6_member", stats.betaprime(3.0, 8.0, loc=5.0, scale=2.0)),
        ("loglogistic_member", stats.fisk(4.0, loc=2.0, scale=3.0)),
    ]
    samples = []
    for name, law in members:
        samples.append((name, law.rvs(size=500, random_state=rng)))
    samples += skewed_samples(20261215)
    for name, x in samples:
        x = np.array([float(repr(v)) for v in x])
        write(name + ".txt", [num(v) for v in x], [name + ", n = %d; see make_references.py" % len(x)])
    families = [(15, lambda x, m: p5_at(x, m)), (16, lambda x, m: p6_at(x, m)[:2]),
                (10, lambda x, m: ll_at(x, m)[:2])]
    rows = []
    for k, (name, x) in enumerate(samples):
        x = np.array([float(repr(v)) for v in x])
        bound = x.min() - 0.01 * (x.max() - x.min())
        for index, at in families:
            span = x.max() - x.min()
            (ll, params), interior = profile_maximum(x, at)
            interior = interior and not far_out(index, params, span)
            rows.append("%d %d 0 %d %s %s" % (index, k, interior, num(ll), " ".join(num(v) for v in params)))
            ll, params = at(x, bound)
            interior = not far_out(index, params, span)
            rows.append("%d %d 1 %d %s %s" % (index, k, interior, num(ll), " ".join(num(v) for v in params)))
            print(rows[-2])
            print(rows[-1])
    write("maxima.txt", rows, [
        "index sample kind interior loglik P1 P2 ...: the likelihood maxima of the samples",
        "sample 0-6: " + " ".join(name for name, _ in samples),
        "kind 0: minimum free; kind 1: minimum held 1% of the range below the smallest value;",
        "interior 0: no maximum inside the grid of minima, or parameters on the way to a limit law;",
        "see make_references.py"])


if __name__ == "__main__":
    import sys
    if sys.argv[1:] == ["maxima"]:
        warnings.simplefilter("ignore")
        likelihood_maxima()
    else:
        main()
        likelihood_maxima()
