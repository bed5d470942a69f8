#!/usr/bin/python3
"""Samples and maximum log-likelihood references of the likelihood sweep.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_references.py [workers]

It writes next to itself:

  sample_<name>.txt   one value a line, 9 significant digits (the samples are
                      read back from these texts before anything is fitted);
  maxima.txt          one line per family, sample and estimator:
                      family sample method bound kind loglik p1 p2 p3 p4

method is "mle" (every parameter free) or "mlebound" (the lower end held at
bound = data minimum - 1% of the data range; bound is 0 for "mle"). kind:

  max    the likelihood has a finite interior maximum; loglik is it;
  local  an interior local maximum exists (loglik), but the likelihood grows
         without bound towards an end of the parameter space;
  none   no finite maximum: the likelihood grows towards an end (a location
         at the data minimum with a shape below 1, or a limit law far away),
         or the family cannot hold the data; loglik is the best value seen
         (or 0 when no member holds the data).

The parameters p1..p4 are in the program's order (unused ones 0):

  beta            minimum, maximum, p, q          beta(p, q, loc=min, scale=max-min)
  erlang          minimum, m, beta                gamma(m, loc=min, scale=beta), m integer
  exponential     minimum, beta                   expon(loc=min, scale=beta)
  extremevalueia  tau, beta                       gumbel_r(tau, beta)
  extremevalueib  tau, beta                       gumbel_l(tau, beta)
  gamma           minimum, alpha, beta            gamma(alpha, loc=min, scale=beta)
  chisquared      minimum, nu                     chi2(nu, loc=min)
  inversegaussian minimum, alpha (shape), beta (mean)
                                                  invgauss(beta/alpha, loc=min, scale=alpha)
  inverseweibull  minimum, alpha, beta (rate)     invweibull(alpha, loc=min, scale=1/beta)
  logistic        alpha, beta                     logistic(alpha, beta)
  loglogistic     minimum, p, beta                fisk(p, loc=min, scale=beta)
  lognormal       minimum, mu, sigma              lognorm(sigma, loc=min, scale=exp(mu))
  normal          mean, sigma                     norm(mean, sigma)
  pareto          minimum, alpha                  pareto(alpha, scale=min)
  pearson5        minimum, alpha, beta            invgamma(alpha, loc=min, scale=beta)
  pearson6        minimum, beta, p, q             betaprime(p, q, loc=min, scale=beta)
  triangular      minimum, maximum, mode          triang((mode-min)/(max-min), min, max-min)
  uniform         minimum, maximum                uniform(min, max-min)
  weibull         minimum, alpha, beta            weibull_min(alpha, loc=min, scale=beta)
  johnsonsb       minimum, lamda, gamma, delta    johnsonsb(gamma, delta, loc=min, scale=lamda)
  johnsonsu       xi, lamda, gamma, delta         johnsonsu(gamma, delta, loc=xi, scale=lamda)
  laplace         theta, phi                      laplace(theta, phi)
  rayleigh        minimum, sigma                  rayleigh(loc=min, scale=sigma)
  powerfunction   minimum, maximum, alpha         powerlaw(alpha, loc=min, scale=max-min)
  cauchy          theta, lamda                    cauchy(theta, lamda)

How a maximum is found. Families with a location below the data (the lower
end) are profiled over it: the location runs over minimum - range e^t on a
grid of t from -25 to 8, the other parameters are fitted at each (in closed
form or by a one-dimensional root where the family allows, else by simplex
searches from several starts), the best grid point is refined by a bounded
scalar search, and a final simplex over all parameters polishes it. The
others are fitted by simplex searches from several starts (the generating
parameters among them). Every maximum is then checked by perturbing each
parameter by 1e-5 relative both ways: no perturbation may be more likely.
The power function's upper end is Dubey's estimate, as the program takes it;
the Erlang shape is scanned over the integers.
"""
import math
import os
import sys
from multiprocessing import Pool

import numpy as np
from scipy import optimize, special, stats

HERE = os.path.dirname(os.path.abspath(__file__))
T_GRID = np.arange(-25.0, 8.01, 0.5)


# ---------------------------------------------------------------- samples

def synthetic():
    """The n = 500 samples of known members, then the skewed ones."""
    n = 500
    def rng(seed):
        return np.random.default_rng(seed)
    s = {}
    s["beta"] = stats.beta(2.5, 4.0, loc=10.0, scale=20.0).rvs(n, random_state=rng(1))
    s["erlang"] = stats.gamma(3.0, loc=5.0, scale=2.0).rvs(n, random_state=rng(2))
    s["exponential"] = stats.expon(loc=3.0, scale=4.0).rvs(n, random_state=rng(3))
    s["extremevalueia"] = stats.gumbel_r(20.0, 3.0).rvs(n, random_state=rng(4))
    s["gamma"] = stats.gamma(2.2, loc=7.0, scale=1.5).rvs(n, random_state=rng(5))
    s["inversegaussian"] = stats.invgauss(3.0 / 4.0, loc=2.0, scale=4.0).rvs(n, random_state=rng(6))
    s["logistic"] = stats.logistic(50.0, 4.0).rvs(n, random_state=rng(7))
    s["loglogistic"] = stats.fisk(4.0, loc=2.0, scale=3.0).rvs(n, random_state=rng(8))
    s["lognormal"] = stats.lognorm(0.5, loc=5.0, scale=math.e).rvs(n, random_state=rng(9))
    s["normal"] = stats.norm(100.0, 15.0).rvs(n, random_state=rng(10))
    s["pareto"] = stats.pareto(3.0, scale=2.0).rvs(n, random_state=rng(11))
    s["pearson5"] = stats.invgamma(4.0, loc=10.0, scale=6.0).rvs(n, random_state=rng(12))
    s["pearson6"] = stats.betaprime(3.0, 8.0, loc=5.0, scale=2.0).rvs(n, random_state=rng(13))
    s["triangular"] = stats.triang(0.3, loc=2.0, scale=10.0).rvs(n, random_state=rng(14))
    s["uniform"] = stats.uniform(4.0, 6.0).rvs(n, random_state=rng(15))
    s["weibull"] = stats.weibull_min(2.5, loc=10.0, scale=5.0).rvs(n, random_state=rng(16))
    s["extremevalueib"] = stats.gumbel_l(30.0, 2.0).rvs(n, random_state=rng(17))
    s["johnsonsb"] = stats.johnsonsb(0.5, 1.2, loc=1.0, scale=10.0).rvs(n, random_state=rng(18))
    s["johnsonsu"] = stats.johnsonsu(-1.0, 1.5, loc=5.0, scale=2.0).rvs(n, random_state=rng(19))
    s["laplace"] = stats.laplace(10.0, 2.0).rvs(n, random_state=rng(20))
    s["rayleigh"] = stats.rayleigh(loc=5.0, scale=2.0).rvs(n, random_state=rng(21))
    s["inverseweibull"] = stats.invweibull(5.0, loc=1.0, scale=2.0).rvs(n, random_state=rng(22))
    s["chisquared"] = stats.chi2(6.0, loc=4.0).rvs(n, random_state=rng(23))
    s["powerfunction"] = stats.powerlaw(2.5, loc=1.0, scale=9.0).rvs(n, random_state=rng(24))
    s["cauchy"] = stats.cauchy(10.0, 2.0).rvs(n, random_state=rng(25))
    # About a hundred values over four decades.
    s["decades"] = stats.lognorm(2.0, scale=5.0).rvs(100, random_state=rng(31))
    # Thousands of mostly small values with a long tail.
    r = rng(32)
    small = stats.expon(scale=1.0).rvs(2700, random_state=r)
    tail = stats.pareto(1.1, scale=3.0).rvs(300, random_state=r)
    s["longtail"] = 0.5 + r.permutation(np.concatenate([small, tail]))
    # A few hundred values with many ties.
    s["ties"] = 1.0 + np.round(stats.gamma(1.5, scale=3.0).rvs(300, random_state=rng(33)))
    return s


def large():
    """The 10^5-point samples of four shapes."""
    n = 100000
    r = lambda seed: np.random.default_rng(seed)
    return {
        "big_gamma": stats.gamma(2.5, loc=3.0, scale=2.0).rvs(n, random_state=r(41)),
        "big_weibull": stats.weibull_min(1.8, loc=1.0, scale=4.0).rvs(n, random_state=r(42)),
        "big_lognormal": stats.lognorm(0.6, loc=2.0, scale=math.exp(1.5)).rvs(n, random_state=r(43)),
        "big_normal": stats.norm(50.0, 8.0).rvs(n, random_state=r(44)),
    }


def write_sample(name, x):
    path = os.path.join(HERE, "sample_%s.txt" % name)
    with open(path, "w") as f:
        for v in x:
            f.write("%.9g\n" % v)
    return np.loadtxt(path)


# --------------------------------------------------------------- helpers

def finite(v):
    return v if np.isfinite(v) else -np.inf


def simplex(f, start, tol=1e-11, iters=4000):
    """Minimises f from start by Nelder-Mead, restarted until it stalls."""
    restarts = 6
    if SIZE[0] > LARGE:
        # a likelihood of 10^5 points: its reference needs no more than a
        # part in 10^7 of it
        tol, iters, restarts = max(tol, 1e-9), min(iters, 1000), 2
    best = optimize.OptimizeResult(x=np.asarray(start, float), fun=f(np.asarray(start, float)))
    for _ in range(restarts):
        r = optimize.minimize(f, best.x, method="Nelder-Mead",
                              options={"xatol": tol, "fatol": tol * max(1.0, abs(best.fun))
                                       if np.isfinite(best.fun) else tol,
                                       "maxiter": iters, "maxfev": iters * 2, "adaptive": True})
        if not (r.fun < best.fun - 1e-13 * max(1.0, abs(r.fun))):
            if r.fun < best.fun:
                best = r
            break
        best = r
    return best


LARGE = 10000  # samples above this size search from their best starts only
SIZE = [0]     # the size of the sample being fitted


def minimise(f, starts, tol=1e-11, keep=None):
    """The best simplex result over several starts (the `keep` most likely
    of them when given)."""
    best = None
    scored = [(f(np.asarray(s, float)), i) for i, s in enumerate(starts)]
    scored = sorted((v, i) for v, i in scored if np.isfinite(v))
    if keep is not None:
        scored = scored[:keep]
    for _, i in scored:
        s = starts[i]
        r = simplex(f, s, tol)
        if best is None or r.fun < best.fun:
            best = r
    return best


def ll_sum(values):
    return math.fsum(values) if np.all(np.isfinite(values)) else -np.inf


# ------------------------------------------------------------ families

class Family:
    """A family: log-density in the program's parameters; fits."""
    bounded = True      # takes a lower bound (MleBound)
    threshold = True    # a location below the data (profiled)
    nparams = 3

    def logpdf(self, x, p):
        raise NotImplementedError

    def ll(self, x, p):
        with np.errstate(all="ignore"):
            try:
                v = self.logpdf(x, p)
            except (ValueError, OverflowError, ZeroDivisionError):
                return -np.inf
        return ll_sum(v)

    # at(x, m, warm): the best parameters with the location held at m
    def at(self, x, m, warm=None):
        raise NotImplementedError


def profile(fam, x, m_of_t, warm=None, lo=T_GRID[0], hi=T_GRID[-1]):
    """Profiles fam over the location m_of_t(t). Returns (kind, ll, params)."""
    grid = [t for t in T_GRID if lo <= t <= hi]
    if SIZE[0] > LARGE:
        grid = [t for t in grid if t == int(t) and -20 <= t <= 6]
    vals, pars = [], []
    w = warm
    for t in grid:
        p = fam.at(x, m_of_t(t), w)
        v = fam.ll(x, p) if p is not None else -np.inf
        vals.append(v)
        pars.append(p)
        if p is not None and np.isfinite(v):
            w = p
    vals = np.array(vals)
    if not np.any(np.isfinite(vals)):
        return "none", 0.0, None
    # interior local maxima of the grid
    interior = [i for i in range(1, len(grid) - 1)
                if vals[i] >= vals[i - 1] and vals[i] >= vals[i + 1] and np.isfinite(vals[i])]
    top = int(np.argmax(vals))
    results = []
    for i in interior:
        cache = {}

        def neg(t, i=i):
            p = fam.at(x, m_of_t(t), pars[i])
            v = fam.ll(x, p) if p is not None else -np.inf
            cache[t] = p
            return -v if np.isfinite(v) else 1e300
        r = optimize.minimize_scalar(neg, bounds=(grid[i - 1], grid[i + 1]), method="bounded",
                                     options={"xatol": 1e-10})
        p = fam.at(x, m_of_t(r.x), pars[i])
        v = fam.ll(x, p)
        if v < vals[i]:
            v, p = vals[i], pars[i]
        results.append((v, p))
    if not results:
        return "none", vals[top], pars[top]
    v, p = max(results, key=lambda a: a[0])
    if top in (0, len(grid) - 1) and vals[top] > v + 1e-9 * abs(v):
        return "local", v, p
    return "max", v, p


def relative_objective(fam, x, p, free, fixed_check=None):
    """The negative log-likelihood over the free parameters (indices) in
    steps relative to p, with the map back to the whole parameter list:
    (full, f); f is inf where fixed_check refuses or no value is finite."""
    p = list(p)
    base = np.array([p[i] for i in free], float)
    scale = np.where(base != 0, np.abs(base), 1.0)

    def full(u):
        q = list(p)
        for k, i in enumerate(free):
            q[i] = base[k] + u[k] * scale[k]
        return q

    def f(u):
        q = full(u)
        if fixed_check is not None and not fixed_check(q):
            return np.inf
        v = fam.ll(x, q)
        return -v if np.isfinite(v) else np.inf
    return full, f


def polish(fam, x, p, free, fixed_check=None):
    """A simplex over the free parameters (indices), relative steps."""
    p = list(p)
    full, f = relative_objective(fam, x, p, free, fixed_check)
    start = np.zeros(len(free))
    f0 = f(start)
    r = simplex(f, start, tol=1e-13)
    return (full(r.x), -r.fun) if r.fun < f0 else (p, -f0)


# --- threshold families with closed or one-dimensional inner fits

def gamma_shape(mean, meanlog):
    s = math.log(mean) - meanlog
    if not s > 0:
        return None
    f = lambda a: math.log(a) - special.digamma(a) - s
    lo, hi = 1e-8, 1.0
    while f(hi) > 0:
        hi *= 2.0
        if hi > 1e12:
            return None
    return optimize.brentq(f, lo, hi, xtol=1e-15, rtol=1e-15, maxiter=500)


def weibull_shape(z):
    """The Weibull maximum-likelihood shape of the positive values z."""
    lz = np.log(z)
    mlz = lz.mean()
    lmax = lz.max()

    def g(a):
        w = np.exp(a * (lz - lmax))
        return (w * lz).sum() / w.sum() - 1.0 / a - mlz
    lo, hi = 1e-3, 1.0
    while g(hi) < 0:
        hi *= 2.0
        if hi > 1e8:
            return None
    while g(lo) > 0:
        lo /= 2.0
        if lo < 1e-12:
            return None
    return optimize.brentq(g, lo, hi, xtol=1e-15, rtol=1e-15, maxiter=500)


def weibull_scale(z, a):
    lz = np.log(z)
    lmax = lz.max()
    return math.exp(lmax + math.log(np.exp(a * (lz - lmax)).mean()) / a)


class Gamma(Family):
    def logpdf(self, x, p):
        return stats.gamma.logpdf(x, p[1], loc=p[0], scale=p[2])

    def at(self, x, m, warm=None):
        z = x - m
        if np.any(z <= 0):
            return None
        a = gamma_shape(z.mean(), np.log(z).mean())
        return None if a is None else [m, a, z.mean() / a]


class Chisquared(Family):
    nparams = 2

    def logpdf(self, x, p):
        return stats.chi2.logpdf(x, p[1], loc=p[0])

    def at(self, x, m, warm=None):
        z = x - m
        if np.any(z <= 0):
            return None
        lz = np.log(z).mean()
        zm = z.mean()
        # mean log-likelihood of chi2(nu): (nu/2-1) lz - zm/2 - (nu/2) ln 2 - lgamma(nu/2)
        g = lambda nu: 0.5 * lz - 0.5 * math.log(2.0) - 0.5 * special.digamma(nu / 2.0)
        lo, hi = 1e-8, 1.0
        while g(hi) > 0:
            hi *= 2.0
            if hi > 1e12:
                return None
        return [m, optimize.brentq(g, lo, hi, xtol=1e-15, rtol=1e-15)]


class Weibull(Family):
    def logpdf(self, x, p):
        return stats.weibull_min.logpdf(x, p[1], loc=p[0], scale=p[2])

    def at(self, x, m, warm=None):
        z = x - m
        if np.any(z <= 0):
            return None
        a = weibull_shape(z)
        return None if a is None else [m, a, weibull_scale(z, a)]


class Lognormal(Family):
    def logpdf(self, x, p):
        return stats.lognorm.logpdf(x, p[2], loc=p[0], scale=math.exp(p[1]))

    def at(self, x, m, warm=None):
        z = x - m
        if np.any(z <= 0):
            return None
        lz = np.log(z)
        s = lz.std()
        return None if not s > 0 else [m, lz.mean(), s]


class InverseGaussian(Family):
    def logpdf(self, x, p):
        return stats.invgauss.logpdf(x, p[2] / p[1], loc=p[0], scale=p[1])

    def at(self, x, m, warm=None):
        z = x - m
        if np.any(z <= 0):
            return None
        mu = z.mean()
        inv = (1.0 / z - 1.0 / mu).mean()
        return None if not inv > 0 else [m, 1.0 / inv, mu]


class InverseWeibull(Family):
    def logpdf(self, x, p):
        return stats.invweibull.logpdf(x, p[1], loc=p[0], scale=1.0 / p[2])

    def at(self, x, m, warm=None):
        z = x - m
        if np.any(z <= 0):
            return None
        y = 1.0 / z
        a = weibull_shape(y)
        return None if a is None else [m, a, weibull_scale(y, a)]


class Pearson5(Family):
    def logpdf(self, x, p):
        return stats.invgamma.logpdf(x, p[1], loc=p[0], scale=p[2])

    def at(self, x, m, warm=None):
        z = x - m
        if np.any(z <= 0):
            return None
        y = 1.0 / z
        a = gamma_shape(y.mean(), np.log(y).mean())
        return None if a is None else [m, a, a / y.mean()]


class Rayleigh(Family):
    nparams = 2

    def logpdf(self, x, p):
        return stats.rayleigh.logpdf(x, loc=p[0], scale=p[1])

    def at(self, x, m, warm=None):
        z = x - m
        if np.any(z <= 0):
            return None
        return [m, math.sqrt((z * z).mean() / 2.0)]


class Exponential(Family):
    nparams = 2

    def logpdf(self, x, p):
        return stats.expon.logpdf(x, loc=p[0], scale=p[1])

    def at(self, x, m, warm=None):
        z = x - m
        if np.any(z < 0):
            return None
        return [m, z.mean()]


class Erlang(Family):
    def logpdf(self, x, p):
        return stats.gamma.logpdf(x, p[1], loc=p[0], scale=p[2])

    def at_k(self, x, m, k):
        z = x - m
        if np.any(z < 0) or (k > 1 and np.any(z <= 0)):
            return None
        return [m, float(k), z.mean() / k]


class Loglogistic(Family):
    def logpdf(self, x, p):
        return stats.fisk.logpdf(x, p[1], loc=p[0], scale=p[2])

    def at(self, x, m, warm=None):
        z = x - m
        if np.any(z <= 0):
            return None
        lz = np.log(z)
        # log-logistic in log z is the logistic law: fit location and scale
        def f(u):
            mu, s = u[0], math.exp(u[1])
            w = (lz - mu) / s
            v = -w - 2.0 * np.logaddexp(0.0, -w) - math.log(s)  # logistic logpdf of lz
            return -math.fsum(v)
        starts = [[np.median(lz), math.log(max(lz.std() * math.sqrt(3) / math.pi, 1e-12))]]
        if warm is not None:
            starts.append([math.log(warm[2]), -math.log(warm[1])])
        r = minimise(f, starts, tol=1e-12, keep=1 if len(x) > LARGE else None)
        s = math.exp(r.x[1])
        return [m, 1.0 / s, math.exp(r.x[0])]


class Pearson6(Family):
    nparams = 4

    def logpdf(self, x, p):
        return stats.betaprime.logpdf(x, p[2], p[3], loc=p[0], scale=p[1])

    def at(self, x, m, warm=None):
        z = x - m
        if np.any(z <= 0):
            return None
        lz = np.log(z)

        n = len(z)
        slz = lz.sum()

        def f(u):
            b, pp, q = np.exp(u)
            l1 = np.logaddexp(0.0, lz - u[0])  # log(1 + z / b)
            val = (pp - 1) * slz - (pp + q) * l1.sum() - n * (special.betaln(pp, q) + pp * u[0])
            ratio = (z / (b + z)).sum()
            dpq = special.digamma(pp + q)
            g = np.array([
                (pp + q) * ratio - n * pp,
                pp * (slz - l1.sum() - n * (special.digamma(pp) - dpq) - n * u[0]),
                q * (-l1.sum() - n * (special.digamma(q) - dpq)),
            ])
            return (-val, -g) if np.isfinite(val) else (np.inf, np.zeros(3))
        zm, zv = z.mean(), z.var()
        starts = []
        if warm is not None:
            starts.append(np.log([warm[1], warm[2], warm[3]]))
        if warm is None or len(x) <= LARGE:
            # moment-like starts: q large gives the gamma, p from the spread
            for q in (3.0, 10.0, 50.0):
                pp = max(zm * zm / zv * (q - 2) / (q - 1), 0.05)
                b = zm * (q - 1) / pp
                starts.append(np.log([b, pp, q]))
        best = None
        for st in starts:
            r = optimize.minimize(f, st, jac=True, method="L-BFGS-B", bounds=[(-25, 25)] * 3,
                                  options={"ftol": 1e-15, "gtol": 1e-10, "maxiter": 3000})
            if best is None or r.fun < best.fun:
                best = r
        b, pp, q = np.exp(best.x)
        return [m, b, pp, q]


# --- families without a lower end

class NoThreshold(Family):
    bounded = False
    threshold = False
    nparams = 2
    law = None

    def logpdf(self, x, p):
        return self.law.logpdf(x, p[0], p[1])

    def starts(self, x):
        loc, scale = self.law.fit(x)
        return [[loc, scale]]

    def fit(self, x, truth=None):
        def f(u):
            if u[1] <= 0:
                return np.inf
            v = self.ll(x, u)
            return -v if np.isfinite(v) else np.inf
        starts = self.starts(x)
        if truth is not None:
            starts.append(truth[:2])
        r = minimise(f, starts, tol=1e-12, keep=2 if len(x) > LARGE else None)
        return "max", -r.fun, list(r.x)


class Normal(NoThreshold):
    law = stats.norm


class Logistic(NoThreshold):
    law = stats.logistic


class Laplace(NoThreshold):
    law = stats.laplace

    def fit(self, x, truth=None):
        med = np.median(x)
        # every point between the two middle values is a median
        p = [med, np.abs(x - med).mean()]
        return "max", self.ll(x, p), p


class ExtremeIA(NoThreshold):
    law = stats.gumbel_r


class ExtremeIB(NoThreshold):
    law = stats.gumbel_l


class Cauchy(NoThreshold):
    law = stats.cauchy

    def starts(self, x):
        q = np.quantile(x, [0.1, 0.25, 0.5, 0.75, 0.9])
        iqr = (q[3] - q[1]) / 2.0
        return [[c, iqr] for c in q] + [[q[2], iqr * f] for f in (0.2, 5.0)]


class JohnsonSU(NoThreshold):
    nparams = 4

    def logpdf(self, x, p):
        return stats.johnsonsu.logpdf(x, p[2], p[3], loc=p[0], scale=p[1])

    def fit(self, x, truth=None):
        def f(u):
            p = [u[0], math.exp(u[1]), u[2], math.exp(u[3])]
            v = self.ll(x, p)
            return -v if np.isfinite(v) else np.inf
        starts = []
        a, b, loc, scale = stats.johnsonsu.fit(x)
        starts.append([loc, math.log(scale), a, math.log(b)])
        med, sd = np.median(x), x.std()
        for d in (0.7, 1.5, 4.0):
            for g in (-1.0, 0.0, 1.0):
                starts.append([med, math.log(sd * d), g, math.log(d)])
        if truth is not None:
            starts.append([truth[0], math.log(truth[1]), truth[2], math.log(truth[3])])
        r = minimise(f, starts, tol=1e-12, keep=2 if len(x) > LARGE else 4)
        u = r.x
        p = [u[0], math.exp(u[1]), u[2], math.exp(u[3])]
        # SU tends to the normal as delta grows, and to the lognormal law with
        # threshold xi as lamda shrinks with every value on one side of xi
        # (asinh z = ln 2z + O(1/z^2)): no finite maximum at either limit
        far = np.min(np.abs(x - p[0])) / p[1]
        one_side = np.all(x > p[0]) or np.all(x < p[0])
        kind = "none" if p[3] > 1e4 or (one_side and far > 100.0) else "max"
        return kind, -r.fun, p


# --- two-ended families

class Uniform(Family):
    nparams = 2

    def logpdf(self, x, p):
        ok = (x >= p[0]) & (x <= p[1])
        return np.where(ok, -math.log(p[1] - p[0]), -np.inf)


class PowerFunction(Family):
    def logpdf(self, x, p):
        a, b, al = p
        return np.where((x > a) & (x <= b),
                        math.log(al) + (al - 1) * np.log(np.maximum(x - a, 1e-300)) - al * math.log(b - a),
                        -np.inf)

    def at_ends(self, x, a, b):
        if np.any(x <= a):
            return None
        s = np.log((b - a) / (x - a)).sum()
        return None if not s > 0 else [a, b, len(x) / s]


def dubey_max(x):
    """Dubey's estimate of the upper end, (x1 xn - y^2) / (x1 + xn - 2 y)
    with y the largest value below xn, written about xn as
    xn + e^2 / ((xn - x1) - 2 e), e = xn - y: the products of the first form
    cancel to a few digits where the values lie far from 0 (10^6 plus a
    normal sample: 2e-5 off, 0.02 of the likelihood at 5,000 values)."""
    x = np.sort(x)
    x1, xn = x[0], x[-1]
    below = x[x < xn]
    if len(below) == 0:
        return xn
    y = below.max()
    if not y > (x1 + xn) / 2:
        return xn
    e = xn - y
    return max(xn + e * e / ((xn - x1) - 2.0 * e), xn)


class Triangular(Family):
    def logpdf(self, x, p):
        a, b, c = p
        if not (a <= c <= b and a < b):
            return np.full(len(x), -np.inf)
        with np.errstate(all="ignore"):
            left = np.log(2.0 * (x - a) / ((b - a) * (c - a))) if c > a else np.full(len(x), -np.inf)
            right = np.log(2.0 * (b - x) / ((b - a) * (b - c))) if b > c else np.full(len(x), -np.inf)
        v = np.where(x < c, left, np.where(x > c, right, math.log(2.0 / (b - a))))
        return np.where((x >= a) & (x <= b), v, -np.inf)


class Beta(Family):
    nparams = 4

    def logpdf(self, x, p):
        return stats.beta.logpdf(x, p[2], p[3], loc=p[0], scale=p[1] - p[0])


class JohnsonSB(Family):
    nparams = 4

    def logpdf(self, x, p):
        return stats.johnsonsb.logpdf(x, p[2], p[3], loc=p[0], scale=p[1])


FAMILIES = {
    "beta": Beta(), "erlang": Erlang(), "exponential": Exponential(),
    "extremevalueia": ExtremeIA(), "gamma": Gamma(), "inversegaussian": InverseGaussian(),
    "logistic": Logistic(), "loglogistic": Loglogistic(), "lognormal": Lognormal(),
    "normal": Normal(), "pareto": None, "pearson5": Pearson5(), "pearson6": Pearson6(),
    "triangular": Triangular(), "uniform": Uniform(), "weibull": Weibull(),
    "extremevalueib": ExtremeIB(), "johnsonsb": JohnsonSB(), "johnsonsu": JohnsonSU(),
    "laplace": Laplace(), "rayleigh": Rayleigh(), "inverseweibull": InverseWeibull(),
    "chisquared": Chisquared(), "powerfunction": PowerFunction(), "cauchy": Cauchy(),
}

TRUTH = {
    "beta": [10.0, 30.0, 2.5, 4.0], "erlang": [5.0, 3.0, 2.0], "exponential": [3.0, 4.0],
    "extremevalueia": [20.0, 3.0], "gamma": [7.0, 2.2, 1.5], "inversegaussian": [2.0, 4.0, 3.0],
    "logistic": [50.0, 4.0], "loglogistic": [2.0, 4.0, 3.0], "lognormal": [5.0, 1.0, 0.5],
    "normal": [100.0, 15.0], "pareto": [2.0, 3.0], "pearson5": [10.0, 4.0, 6.0],
    "pearson6": [5.0, 2.0, 3.0, 8.0], "triangular": [2.0, 12.0, 5.0], "uniform": [4.0, 10.0],
    "weibull": [10.0, 2.5, 5.0], "extremevalueib": [30.0, 2.0],
    "johnsonsb": [1.0, 10.0, 0.5, 1.2], "johnsonsu": [5.0, 2.0, -1.0, 1.5],
    "laplace": [10.0, 2.0], "rayleigh": [5.0, 2.0], "inverseweibull": [1.0, 5.0, 0.5],
    "chisquared": [4.0, 6.0], "powerfunction": [1.0, 10.0, 2.5], "cauchy": [10.0, 2.0],
}


class Pareto(Family):
    nparams = 2

    def logpdf(self, x, p):
        return stats.pareto.logpdf(x, p[1], scale=p[0])


FAMILIES["pareto"] = Pareto()


# ------------------------------------------------------------------ fits

def threshold_fit(fam, x, bound, truth):
    """Location-profiled maximum (bound None) or the fit at the bound."""
    x1 = x.min()
    rng = x.max() - x1
    if bound is not None:
        p = fam.at(x, bound, truth)
        if p is None:
            return "none", 0.0, None
        free = list(range(1, fam.nparams))
        p, v = polish(fam, x, p, free)
        return "max", v, p
    kind, v, p = profile(fam, x, lambda t: x1 - rng * math.exp(t), truth)
    if p is not None and kind != "none":
        p, v = polish(fam, x, p, list(range(fam.nparams)), lambda q: q[0] < x1)
    if truth is not None:
        # the generating parameters as one more start
        q = fam.at(x, truth[0], truth) if truth[0] < x1 else None
        if q is not None:
            q, w = polish(fam, x, q, list(range(fam.nparams)), lambda q: q[0] < x1)
            if w > v + 1e-9 * abs(v) and kind != "none":
                v, p = w, q
    return kind, v, p


def erlang_fit(fam, x, bound):
    x1 = x.min()
    rng = x.max() - x1
    # the gamma shape sets the range of integers scanned
    g = Gamma().at(x, bound if bound is not None else x1 - 0.1 * rng)
    top = int(max(10, 3 * (g[1] if g else 10)))
    best = (-np.inf, None, "none")
    for k in range(1, top + 1):
        if bound is not None:
            p = fam.at_k(x, bound, k)
            v, kind = fam.ll(x, p), "max"
        elif k == 1:
            p = fam.at_k(x, x1, 1)
            v, kind = fam.ll(x, p), "max"
        else:
            class Fixed(Family):
                def logpdf(s, xx, pp):
                    return fam.logpdf(xx, pp)

                def at(s, xx, m, warm=None):
                    return fam.at_k(xx, m, k)
            kind, v, p = profile(Fixed(), x, lambda t: x1 - rng * math.exp(t))
            if kind == "local":
                kind = "max"  # the end of the location is k = 1, counted apart
        if p is not None and v > best[0]:
            best = (v, p, kind)
    v, p, kind = best
    return kind, v, p


def noend_fit(fam, x, truth):
    return fam.fit(x, truth)


def uniform_fit(x, bound):
    p = [x.min() if bound is None else bound, x.max()]
    return "max", FAMILIES["uniform"].ll(x, p), p


def exponential_fit(x, bound):
    m = x.min() if bound is None else bound
    p = [m, x.mean() - m]
    return "max", FAMILIES["exponential"].ll(x, p), p


def pareto_fit(x, bound):
    fam = FAMILIES["pareto"]
    m = x.min() if bound is None else bound
    if not (m > 0 and x.min() > 0):
        return "none", 0.0, None
    p = [m, len(x) / np.log(x / m).sum()]
    return "max", fam.ll(x, p), p


def power_fit(x, bound, upper=None):
    """The fit with the upper end at Dubey's estimate of x (of the sample
    `upper` was taken from, where given: the values on a lower bound held
    at the minimum are left out of the likelihood, not of the sample)."""
    fam = FAMILIES["powerfunction"]
    b = dubey_max(x) if upper is None else upper
    x1 = x.min()
    rng = b - x1
    if bound is not None:
        p = fam.at_ends(x, bound, b)
        return ("none", 0.0, None) if p is None else ("max", fam.ll(x, p), p)

    class AtDubey(Family):
        def logpdf(s, xx, pp):
            return fam.logpdf(xx, pp)

        def at(s, xx, a, warm=None):
            return fam.at_ends(xx, a, b)
    kind, v, p = profile(AtDubey(), x, lambda t: x1 - rng * math.exp(t))
    return kind, v, p


def triangular_fit(x, bound, truth):
    fam = FAMILIES["triangular"]
    xs = np.sort(x)
    x1, xn = xs[0], xs[-1]
    rng = xn - x1
    modes = np.unique(xs)

    def at_mode(c, warm):
        def f(u):
            a = bound if bound is not None else x1 - math.exp(u[0]) * rng
            b = xn + math.exp(u[-1]) * rng
            if c < a:
                return np.inf
            v = fam.ll(x, [a, b, c])
            return -v if np.isfinite(v) else np.inf
        if bound is not None:
            starts = [[warm[1]], [-4.0], [-1.0], [1.0]]
            r = minimise(lambda u: f([0.0, u[0]]), starts, tol=1e-12)
            return -r.fun, [bound, xn + math.exp(r.x[0]) * rng, c], [0.0, r.x[0]]
        starts = [warm, [-4.0, -4.0], [-1.0, -1.0], [-8.0, -2.0], [-2.0, -8.0]]
        r = minimise(f, starts, tol=1e-12, keep=2 if len(x) > LARGE else None)
        return -r.fun, [x1 - math.exp(r.x[0]) * rng, xn + math.exp(r.x[1]) * rng, c], list(r.x)

    best = (-np.inf, None)
    warm = [-3.0, -3.0]
    results = {}

    def visit(indices):
        nonlocal best, warm
        for i in indices:
            c = modes[i]
            if c in results:
                continue
            v, p, w = at_mode(c, warm)
            results[c] = v
            if v > best[0]:
                best = (v, p)
                warm = w

    if len(modes) <= 400:
        visit(range(len(modes)))
    else:
        # coarse passes over evenly spread modes, narrowing round the best
        lo, hi = 0, len(modes) - 1
        while True:
            idx = np.unique(np.linspace(lo, hi, min(40, hi - lo + 1)).astype(int))
            visit(idx)
            if hi - lo + 1 <= 40:
                break
            i = int(np.searchsorted(modes, best[1][2]))
            span = max(int((hi - lo) / 39) + 1, 1)
            lo, hi = max(0, i - span), min(len(modes) - 1, i + span)
    return "max", best[0], best[1]


def generic_fit(fam, x, bound, truth, to_params, starts, end_check):
    def f(u):
        p = to_params(u)
        if p is None:
            return np.inf
        v = fam.ll(x, p)
        return -v if np.isfinite(v) else np.inf
    r = minimise(f, starts, tol=1e-12, keep=2 if len(x) > LARGE else 4)
    p = to_params(r.x)
    return end_check(r.x, p), -r.fun, p


def beta_fit(x, bound, truth):
    fam = FAMILIES["beta"]
    x1, xn = x.min(), x.max()
    rng = xn - x1
    mean, var = x.mean(), x.var()

    def to_params(u):
        a = bound if bound is not None else x1 - math.exp(u[0]) * rng
        b = xn + math.exp(u[1]) * rng
        return [a, b, math.exp(u[2]), math.exp(u[3])]

    starts = []
    for s in (-4.0, -1.0, 1.0):
        for t in (-4.0, -1.0, 1.0):
            a = bound if bound is not None else x1 - math.exp(s) * rng
            b = xn + math.exp(t) * rng
            m = (mean - a) / (b - a)
            v = var / (b - a) ** 2
            k = m * (1 - m) / v - 1
            if k > 0:
                starts.append([s, t, math.log(m * k), math.log((1 - m) * k)])
    if truth is not None and bound is None:
        starts.append([math.log((x1 - truth[0]) / rng) if truth[0] < x1 else -10,
                       math.log((truth[1] - xn) / rng) if truth[1] > xn else -10,
                       math.log(truth[2]), math.log(truth[3])])

    def end_check(u, p):
        if (bound is None and u[0] < -18) or u[1] < -18:
            return "none"  # an end on the data with a shape below 1
        if (bound is None and u[0] > 5) or u[1] > 5:
            return "none"  # the ends run away: a limit law
        return "max"
    return generic_fit(fam, x, bound, truth, to_params, starts, end_check)


def sb_fit(x, bound, truth):
    fam = FAMILIES["johnsonsb"]
    x1, xn = x.min(), x.max()
    rng = xn - x1

    def to_params(u):
        a = bound if bound is not None else x1 - math.exp(u[0]) * rng
        b = xn + math.exp(u[1]) * rng
        return [a, b - a, u[2], math.exp(u[3])]

    starts = []
    for s in (-3.0, -1.0, 1.0):
        for t in (-3.0, -1.0, 1.0):
            a = bound if bound is not None else x1 - math.exp(s) * rng
            b = xn + math.exp(t) * rng
            y = (x - a) / (b - a)
            z = np.log(y / (1 - y))
            d = 1.0 / z.std()
            starts.append([s, t, -z.mean() * d, math.log(d)])
    if truth is not None and bound is None:
        starts.append([math.log((x1 - truth[0]) / rng),
                       math.log((truth[0] + truth[1] - xn) / rng), truth[2], math.log(truth[3])])

    def profile(u):
        """The log-likelihood at the ends of u with gamma and delta at their
        closed-form maximum (the normal fit of the transformed values)."""
        p = to_params(u)
        y = (x - p[0]) / p[1]
        if np.any(y <= 0) or np.any(y >= 1):
            return -np.inf
        z = np.log(y / (1 - y))
        d = 1.0 / z.std()
        return fam.ll(x, [p[0], p[1], -z.mean() * d, d])

    def rises_outwards(u, i):
        """With gap i e^2 times wider (the other gap fitted again) the
        likelihood is higher: the simplex stopped on the way to a limit."""
        def at(w, other):
            v = list(u)
            v[i] = w
            if other is not None:
                v[1 - i] = other
            return profile(v)
        if bound is not None:
            return at(u[i] + 2.0, None) > at(u[i], None)
        r = optimize.minimize_scalar(lambda t: -at(u[i] + 2.0, t), bounds=(u[1 - i] - 5.0, u[1 - i] + 5.0),
                                     method="bounded", options={"xatol": 1e-10})
        return -r.fun > at(u[i], u[1 - i])

    def end_check(u, p):
        if (bound is None and u[0] > 6) or u[1] > 6:
            return "none"
        for i in ((0, 1) if bound is None else (1,)):
            if u[i] > 3 and rises_outwards(u, i):
                return "none"
        return "max"
    return generic_fit(fam, x, bound, truth, to_params, starts, end_check)


def fit(family, x, bound, truth):
    fam = FAMILIES[family]
    if family == "uniform":
        return uniform_fit(x, bound)
    if family == "pareto":
        return pareto_fit(x, bound)
    if family == "exponential":
        return exponential_fit(x, bound)
    if family == "powerfunction":
        return power_fit(x, bound)
    if family == "triangular":
        return triangular_fit(x, bound, truth)
    if family == "beta":
        return beta_fit(x, bound, truth)
    if family == "johnsonsb":
        return sb_fit(x, bound, truth)
    if family == "erlang":
        return erlang_fit(fam, x, bound)
    if not fam.threshold:
        return noend_fit(fam, x, truth)
    return threshold_fit(fam, x, bound, truth)


def check(family, x, bound, kind, v, p):
    """No parameter perturbed by 1e-5 relative is more likely."""
    if kind == "none" or p is None:
        return True
    fam = FAMILIES[family]
    fixed = {0} if bound is not None else set()
    if family == "powerfunction":
        fixed |= {1}
    if family == "erlang":
        fixed |= {1}
    for i in range(len(p)):
        if i in fixed:
            continue
        for s in (-1e-5, 1e-5):
            q = list(p)
            q[i] = p[i] + s * (abs(p[i]) if p[i] != 0 else 1.0)
            if family == "erlang" and i == 2 and False:
                pass
            w = fam.ll(x, q)
            if w > v + 1e-10 * abs(v):
                print("CHECK FAILED", family, bound, i, s, v, w, file=sys.stderr)
                return False
    return True


def runs_away(p):
    """Parameters that ran to the edge of the search: a limit law, no finite
    maximum."""
    return p is not None and max(abs(v) for v in p) > 1e9


def job(args):
    family, name, x, method = args
    SIZE[0] = len(x)
    truth = TRUTH[family] if name == family else None
    bound = None
    if method == "mlebound":
        bound = x.min() - 0.01 * (x.max() - x.min())
    kind, v, p = fit(family, x, bound, truth)
    if runs_away(p):
        kind = "none"
    ok = check(family, x, bound, kind, v, p)
    p = list(p) if p is not None else []
    p = p + [0.0] * (4 - len(p))
    return (family, name, method, bound if bound is not None else 0.0, kind, v, p, ok)


def main():
    """make_references.py [workers [small|large [family,family...]]]: the
    rows of one set of samples (both sets by default); with families, only
    their rows are made again and the others kept."""
    workers = int(sys.argv[1]) if len(sys.argv) > 1 else 4
    sets = [sys.argv[2]] if len(sys.argv) > 2 else ["small", "large"]
    only = sys.argv[3].split(",") if len(sys.argv) > 3 else None
    for which in sets:
        made = synthetic() if which == "small" else large()
        samples = {k: write_sample(k, v) for k, v in made.items()}
        jobs = []
        for name, x in samples.items():
            for family, fam in FAMILIES.items():
                if only and family not in only:
                    continue
                jobs.append((family, name, x, "mle"))
                if fam.bounded and which == "small":
                    jobs.append((family, name, x, "mlebound"))
        jobs.sort(key=lambda j: -len(j[2]))  # the slow ones first
        with Pool(workers) as pool:
            rows = pool.map(job, jobs, chunksize=1)
        path = os.path.join(HERE, "maxima.txt" if which == "small" else "maxima_large.txt")
        kept = []
        if only and os.path.exists(path):
            with open(path) as f:
                kept = [line for line in f if not line.startswith("#") and line.split()[0] not in only]
        lines = kept + ["%s %s %s %.17g %s %.17g %s\n" % (
            family, name, method, bound, kind, v, " ".join("%.17g" % q for q in p))
            for family, name, method, bound, kind, v, p, ok in rows]
        lines.sort(key=lambda line: line.split()[:3])
        with open(path, "w") as f:
            f.write("# Made by make_references.py (numpy %s, scipy %s); do not edit.\n"
                    % (np.__version__, __import__("scipy").__version__))
            f.write("# family sample method bound kind loglik p1 p2 p3 p4\n")
            f.writelines(lines)
        for family, name, method, bound, kind, v, p, ok in rows:
            if not ok:
                print("unchecked:", family, name, method, file=sys.stderr)


if __name__ == "__main__":
    main()
