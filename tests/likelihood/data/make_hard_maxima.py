#!/usr/bin/python3
"""Hard samples of the likelihood fits and their maximum log-likelihoods.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_hard_maxima.py [workers [family,family...]]

The samples are those whose likelihoods have several local maxima or a long
ridge towards a limit law: mixtures of two normals (well and barely
separated, and evenly weighted) and of two gammas, lognormal samples (wide and narrow ones) with 1%
of their values far in the right tail, a sample with a cluster at its minimum, and laws at a
family's limit (exponential, uniform, gamma and Weibull shapes below 1, a
Pareto-like tail, 10^6 plus a standard normal); n = 500 (two seeds) and
5,000 (one), and 10^5 (one) of six of them: the two-normal mixtures
(separated and close), the gamma mixture, the lognormal samples with far
and with narrow outliers, and 10^6 plus a normal. It writes next to itself:

  hard_<name>.txt    one value a line (10 significant digits; 16 for the
                     samples at 10^6, 13 for that of 10^5 values), read
                     back before anything is fitted;
  hard_maxima.txt    one line per family, sample and estimator, in the
                     columns of maxima.txt (make_references.py):
                     family sample method bound kind loglik p1 p2 p3 p4

method is "mle" (every parameter free), "mlebound" with the lower end held at
the data minimum (bound = the minimum) or at 0 (bound 0, for positive
samples). With the end held at the minimum, the values on it are left out
of the likelihood (as the fits leave them out): loglik is that of the
values above the bound; the triangular fit holds that bound a millionth of
the data range below the minimum instead, every value counted (its row
keeps the minimum as its bound, and loglik is that of the end held below). kind and the parameters' order are those of
maxima.txt.

How a maximum is found. Each fit of make_references.py (the location
profiles, the simplex searches from several starts) is one candidate;
scipy's own `fit` of the family's law from several starts (the lower end
held where the estimator holds it) gives the others. Every candidate is
polished by a Nelder-Mead simplex over its free parameters, then by Newton
steps on finite-difference derivatives (each kept only where it rises), and
the most likely is kept. The log-densities are numpy expressions of their
own (FAST_LOGPDF; Pearson 6's written so that shapes of 10^10 keep their
digits). For beta, Johnson SB and Pearson 6, whose scipy `fit` takes
minutes at 5,000 values, the starts themselves are led by a coarse simplex
and the two likeliest polished; Pearson 6 starts beside its gamma limit as
well. At 10^5 values scipy's `fit` is left out: the likeliest start, led by
a coarse simplex, is polished where it passes the family's own fit, and the
polish is the Newton steps alone. The power function's upper end is
Dubey's estimate of the whole sample (a bound at the minimum leaves the
values on it out of the likelihood, not of the sample). A free location that ends within 1e-9 of the data
range of the smallest value (but for the exponential and Erlang laws, whose
densities are finite there) marks a likelihood without a finite maximum
there (a shape that puts a density pole on that value): kind "none".
"""
import math
import os
import sys
from multiprocessing import Pool

import numpy as np
from scipy import optimize, special, stats

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_references as ref  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
LARGE = 20000  # samples above this size: scipy's own fits left out, two starts polished


# ------------------------------------------------- vectorised log-densities

LN_2PI = math.log(2.0 * math.pi)


def _threshold(law):
    """law(z, p): the log-density of z = x - p[0] >= 0 (a NaN below the
    lower end, which the likelihood sum counts as no likelihood)."""
    def logpdf(x, p):
        z = x - p[0]
        z = np.where(z >= 0, z, np.nan)
        return law(z, p)
    return logpdf


def _gamma(z, p):
    y = z / p[2]
    return special.xlogy(p[1] - 1.0, y) - y - special.gammaln(p[1]) - math.log(p[2])


def _weibull(z, p):
    y = z / p[2]
    return math.log(p[1] / p[2]) + special.xlogy(p[1] - 1.0, y) - y ** p[1]


def _lognormal(z, p):
    lz = np.log(z)
    return -lz - math.log(p[2]) - 0.5 * LN_2PI - (lz - p[1]) ** 2 / (2.0 * p[2] * p[2])


def _inversegaussian(z, p):
    lam, mu = p[1], p[2]
    return 0.5 * math.log(lam) - 0.5 * LN_2PI - 1.5 * np.log(z) - lam * (z - mu) ** 2 / (
        2.0 * mu * mu * z)


def _inverseweibull(z, p):
    ly = np.log(z * p[2])
    return math.log(p[1] * p[2]) - (p[1] + 1.0) * ly - np.exp(-p[1] * ly)


def _pearson5(z, p):
    y = z / p[2]
    return -(p[1] + 1.0) * np.log(y) - 1.0 / y - special.gammaln(p[1]) - math.log(p[2])


def _loglogistic(z, p):
    ly = np.log(z / p[2])
    return math.log(p[1] / p[2]) + (p[1] - 1.0) * ly - 2.0 * np.logaddexp(0.0, p[1] * ly)


def _stirling_rest(a):
    """ln Gamma(a) - ((a - 1/2) ln a - a + ln(2 pi) / 2): its series where a
    is large (no cancellation), else the difference itself."""
    if a < 10.0:
        return special.gammaln(a) - ((a - 0.5) * math.log(a) - a + 0.5 * LN_2PI)
    r = 1.0 / (a * a)
    return (1.0 / 12.0 - r * (1.0 / 360.0 - r * (1.0 / 1260.0 - r / 1680.0))) / a


def _log1pmx(t):
    """ln(1 + t) - t, by its series where |t| is small."""
    t = np.asarray(t, float)
    small = np.abs(t) < 0.25
    ts = np.where(small, t, 0.0)
    series = np.zeros_like(t)
    power = ts * ts
    for k in range(2, 40):
        series += (-1.0 if k % 2 == 0 else 1.0) * power / k
        power = power * ts
    return np.where(small, series, np.log1p(np.where(small, 0.0, t)) - t)


def _pearson6(z, p):
    """The beta prime log-density of z / beta with shapes P, Q, written
    round u0 = P / (P + Q), the mean of u = y / (1 + y):
    P ln(u / u0) + Q ln((1 - u) / (1 - u0)) loses its first-order terms
    exactly (P (u / u0 - 1) + Q ((1 - u) / (1 - u0) - 1) = 0), and
    ln B(P, Q) + P ln u0 + Q ln(1 - u0) is Stirling's, so that shapes of
    10^10 (the ridge towards the gamma and normal laws) keep their digits."""
    b, pp, q = p[1], p[2], p[3]
    y = z / b
    s = pp + q
    one_minus_u0 = q / s
    a = (y / (1.0 + y)) * (s / pp) - 1.0          # u / u0 - 1
    c = (1.0 / (1.0 + y)) / one_minus_u0 - 1.0    # (1 - u) / (1 - u0) - 1
    centre = (0.5 * math.log(pp * q / s) - 0.5 * LN_2PI
              + _stirling_rest(s) - _stirling_rest(pp) - _stirling_rest(q))
    return pp * _log1pmx(a) + q * _log1pmx(c) + centre - np.log(y) - math.log(b)


def _chisquared(z, p):
    h = 0.5 * p[1]
    return special.xlogy(h - 1.0, z) - 0.5 * z - h * math.log(2.0) - special.gammaln(h)


def _rayleigh(z, p):
    y = z / p[1]
    return np.log(y) - 0.5 * y * y - math.log(p[1])


def _beta(x, p):
    a, b, pp, q = p
    y = (x - a) / (b - a)
    y = np.where((y >= 0) & (y <= 1), y, np.nan)
    return (special.xlogy(pp - 1.0, y) + special.xlog1py(q - 1.0, -y)
            - special.betaln(pp, q) - math.log(b - a))


def _johnsonsb(x, p):
    y = (x - p[0]) / p[1]
    y = np.where((y > 0) & (y < 1), y, np.nan)
    ly, l1 = np.log(y), np.log1p(-y)
    return (math.log(p[3] / p[1]) - 0.5 * LN_2PI - ly - l1
            - 0.5 * (p[2] + p[3] * (ly - l1)) ** 2)


# The log-densities of make_references.py's families in the program's
# parameters, as numpy expressions: the same values as scipy's (to the last
# digits), without its per-call checks, which at 10^5 values cost ten times
# the arithmetic.
FAST_LOGPDF = {
    "gamma": _threshold(_gamma), "erlang": _threshold(_gamma),
    "weibull": _threshold(_weibull), "lognormal": _threshold(_lognormal),
    "inversegaussian": _threshold(_inversegaussian),
    "inverseweibull": _threshold(_inverseweibull), "pearson5": _threshold(_pearson5),
    "loglogistic": _threshold(_loglogistic), "pearson6": _threshold(_pearson6),
    "chisquared": _threshold(_chisquared), "rayleigh": _threshold(_rayleigh),
    "beta": _beta, "johnsonsb": _johnsonsb,
}


def fast_sum(values):
    """The log-likelihood sum (numpy's pairwise sum: about 1e-15 relative
    at 10^5 terms), -inf where a term is not finite."""
    total = float(np.sum(values))
    return total if np.isfinite(total) else -np.inf


def _valid(family, logpdf):
    """logpdf where every scale and shape is positive (and a beta law's
    upper end above its lower), else no likelihood: the gamma and beta
    functions of negative shapes are finite, scipy's laws refuse them."""
    positive = {"beta": (2, 3), "johnsonsb": (1, 3), "pearson6": (1, 2, 3)}.get(family, (1, 2))
    if family in ("chisquared", "rayleigh"):
        positive = (1,)

    def checked(x, p):
        ok = all(p[i] > 0 for i in positive) and (family != "beta" or p[1] > p[0])
        return logpdf(x, p) if ok else np.full(len(x), -np.inf)
    return checked


def use_fast_logpdf():
    for family, logpdf in FAST_LOGPDF.items():
        ref.FAMILIES[family].logpdf = _valid(family, logpdf)
    ref.ll_sum = fast_sum


# ---------------------------------------------------------------- samples

def draws(kind, n, seed):
    """The sample `kind` of n values drawn with `seed`."""
    r = np.random.default_rng(seed)
    if kind == "mix_separated":
        a = stats.norm(10.0, 1.0).rvs(n, random_state=r)
        b = stats.norm(18.0, 1.5).rvs(n, random_state=r)
        return np.where(r.random(n) < 0.6, a, b)
    if kind == "mix_even":
        a = stats.norm(10.0, 1.0).rvs(n, random_state=r)
        b = stats.norm(16.0, 1.0).rvs(n, random_state=r)
        return np.where(r.random(n) < 0.5, a, b)
    if kind == "mix_close":
        a = stats.norm(10.0, 1.0).rvs(n, random_state=r)
        b = stats.norm(12.2, 1.0).rvs(n, random_state=r)
        return np.where(r.random(n) < 0.5, a, b)
    if kind == "mix_gamma":
        a = stats.gamma(2.0, loc=1.0, scale=1.0).rvs(n, random_state=r)
        b = stats.gamma(9.0, loc=10.0, scale=1.0).rvs(n, random_state=r)
        return np.where(r.random(n) < 0.7, a, b)
    if kind == "lognormal_outliers":
        x = stats.lognorm(0.5, scale=math.exp(1.0)).rvs(n, random_state=r)
        far = r.choice(n, n // 100, replace=False)
        x[far] = math.exp(1.0) * stats.uniform(50.0, 150.0).rvs(len(far), random_state=r)
        return x
    if kind == "lognormal_near_outliers":
        x = stats.lognorm(0.5, scale=math.exp(1.0)).rvs(n, random_state=r)
        far = r.choice(n, n // 100, replace=False)
        x[far] = math.exp(1.0) * stats.uniform(20.0, 60.0).rvs(len(far), random_state=r)
        return x
    if kind == "lognormal_narrow_outliers":
        x = stats.lognorm(0.2, scale=math.exp(3.0)).rvs(n, random_state=r)
        far = r.choice(n, n // 100, replace=False)
        x[far] = math.exp(3.0) * stats.uniform(10.0, 30.0).rvs(len(far), random_state=r)
        return x
    if kind == "cluster_min":
        x = 2.0 + stats.gamma(3.0, scale=1.0).rvs(n, random_state=r)
        near = r.choice(n, n // 12, replace=False)
        x[near] = 2.0 + stats.uniform(0.0, 0.01).rvs(len(near), random_state=r)
        return x
    if kind == "exponential":
        return stats.expon(loc=1.0, scale=2.0).rvs(n, random_state=r)
    if kind == "uniform":
        return stats.uniform(3.0, 5.0).rvs(n, random_state=r)
    if kind == "gamma_below1":
        return stats.gamma(0.6, loc=1.0, scale=2.0).rvs(n, random_state=r)
    if kind == "weibull_below1":
        return stats.weibull_min(0.7, loc=1.0, scale=2.0).rvs(n, random_state=r)
    if kind == "pareto_tail":
        return stats.lomax(1.5, loc=1.0, scale=2.0).rvs(n, random_state=r)
    if kind == "million":
        return 1e6 + stats.norm(0.0, 1.0).rvs(n, random_state=r)
    raise ValueError(kind)


KINDS = ["mix_separated", "mix_close", "mix_gamma", "lognormal_outliers", "cluster_min",
         "exponential", "uniform", "gamma_below1", "weibull_below1", "pareto_tail", "million", "mix_even",
         "lognormal_narrow_outliers", "lognormal_near_outliers"]
PLAN = [(500, 101), (500, 202), (5000, 303)]  # (n, seed)
# Samples drawn with a seed of their own instead: the evenly weighted
# mixture of 5,000 on which the log-logistic fit's exit towards the
# logistic law ended below the interior maximum.
OWN_SEEDS = {("mix_even", 5000): 2}
# The samples of 10^5 values: of these shapes only, one seed.
LARGE_PLAN = (100000, 404)
LARGE_KINDS = ("million", "lognormal_narrow_outliers", "mix_separated", "mix_close", "mix_gamma",
               "lognormal_outliers")


def samples():
    made = {}
    for i, kind in enumerate(KINDS):
        for n, seed in PLAN + ([LARGE_PLAN] if kind in LARGE_KINDS else []):
            own = OWN_SEEDS.get((kind, n))
            name = "%s_%d_%d" % (kind, n, seed if own is None else own)
            x = draws(kind, n, seed + i if own is None else own)
            path = os.path.join(HERE, "hard_%s.txt" % name)
            digits = ("%.16g\n" if n < 100000 else "%.13g\n") if kind == "million" else "%.10g\n"
            with open(path, "w") as f:
                f.writelines(digits % v for v in x)
            made[name] = np.loadtxt(path)
    return made


# ------------------------------------------------------ scipy's own fits

# The families whose scipy `fit` takes minutes at 5,000 values: their
# starts are polished by the simplex and Newton steps of `polished` alone.
UNFITTED = ("beta", "johnsonsb", "pearson6")


def scipy_starts(family, x, bound):
    """Candidates from scipy's `fit` of the family's law, in the program's
    parameters; the lower end held at `bound` where given. For the
    families of UNFITTED and for samples above LARGE values, the starts
    themselves (polished afterwards)."""
    unfitted = family in UNFITTED or len(x) > LARGE
    x1, xn = x.min(), x.max()
    rng = xn - x1
    sd = x.std()
    fixed = {} if bound is None else {"floc": bound}
    locs = [None] if bound is not None else [x1 - 0.01 * rng, x1 - 0.3 * rng, x1 - 3.0 * rng]
    out = []

    def run(law, shapes, loc, scale, **kw):
        if unfitted:
            return tuple(shapes) + (bound if bound is not None else loc,
                                    scale if scale is not None else 1.0)
        args = dict(kw)
        args.update(fixed)
        if bound is None and loc is not None:
            args["loc"] = loc
        if scale is not None:
            args["scale"] = scale
        try:
            with np.errstate(all="ignore"):
                return law.fit(x, *shapes, **args)
        except Exception:  # a start scipy cannot use
            return None

    def sc(loc):
        return (x.mean() - (loc if loc is not None else bound))

    for loc in locs:
        base = sc(loc)
        if family in ("gamma", "erlang"):
            for a in (0.7, 3.0, 30.0):
                r = run(stats.gamma, (a,), loc, base / a)
                if r is not None:
                    out.append([r[1], r[0], r[2]])
        elif family == "weibull":
            for a in (0.8, 2.0, 5.0):
                r = run(stats.weibull_min, (a,), loc, base)
                if r is not None:
                    out.append([r[1], r[0], r[2]])
        elif family == "lognormal":
            for s in (0.2, 0.8):
                r = run(stats.lognorm, (s,), loc, base)
                if r is not None:
                    out.append([r[1], math.log(r[2]), r[0]])
        elif family == "loglogistic":
            for c in (1.5, 4.0, 20.0):
                r = run(stats.fisk, (c,), loc, base)
                if r is not None:
                    out.append([r[1], r[0], r[2]])
        elif family == "inversegaussian":
            for mu in (0.2, 1.0):
                r = run(stats.invgauss, (mu,), loc, base / mu)
                if r is not None:
                    out.append([r[1], r[2], r[0] * r[2]])
        elif family == "inverseweibull":
            for c in (1.0, 4.0):
                r = run(stats.invweibull, (c,), loc, base)
                if r is not None:
                    out.append([r[1], r[0], 1.0 / r[2]])
        elif family == "pearson5":
            for a in (1.5, 5.0):
                r = run(stats.invgamma, (a,), loc, base * (a - 1.0))
                if r is not None:
                    out.append([r[1], r[0], r[2]])
        elif family == "pearson6":
            for p, q in ((2.0, 5.0), (1.0, 30.0)):
                r = run(stats.betaprime, (p, q), loc, base * (q - 1.0) / p)
                if r is not None:
                    out.append([r[2], r[3], r[0], r[1]])
        elif family == "chisquared":
            r = run(stats.chi2, (max(base, 0.1),), loc, None, fscale=1.0)
            if r is not None:
                out.append([r[1], r[0]])
        elif family == "rayleigh":
            r = run(stats.rayleigh, (), loc, base)
            if r is not None:
                out.append([r[0], r[1]])
        elif family == "beta":
            for p, q in ((2.0, 2.0), (0.8, 3.0)):
                lo = bound if bound is not None else loc
                r = run(stats.beta, (p, q), loc, (xn - lo) * 1.1)
                if r is not None:
                    out.append([r[2], r[2] + r[3], r[0], r[1]])
        elif family == "johnsonsb":
            for g, d in ((0.0, 1.0), (1.0, 0.7)):
                lo = bound if bound is not None else loc
                r = run(stats.johnsonsb, (g, d), loc, (xn - lo) * 1.2)
                if r is not None:
                    out.append([r[2], r[3], r[0], r[1]])
        elif family == "triangular":
            lo = bound if bound is not None else loc
            for c in (0.1, 0.5):
                r = run(stats.triang, (c,), loc, (xn - lo) * 1.05)
                if r is not None:
                    out.append([r[1], r[1] + r[2], r[1] + r[0] * r[2]])
        else:
            break
    if bound is None:
        law = {"normal": stats.norm, "logistic": stats.logistic, "laplace": stats.laplace,
               "extremevalueia": stats.gumbel_r, "extremevalueib": stats.gumbel_l,
               "cauchy": stats.cauchy}.get(family)
        if law is not None:
            for f in (0.3, 1.0, 3.0):
                r = run(law, (), float(np.median(x)), sd * f)
                if r is not None:
                    out.append([r[0], r[1]])
        if family == "johnsonsu":
            for g, d in ((0.0, 1.0), (-2.0, 0.8), (2.0, 0.8), (0.0, 4.0)):
                r = run(stats.johnsonsu, (g, d), float(np.median(x)), sd)
                if r is not None:
                    out.append([r[2], r[3], r[0], r[1]])
    return out


# --------------------------------------------------------------- polish

def free_indices(family, bound):
    n = ref.FAMILIES[family].nparams
    free = list(range(n))
    if family in ("erlang", "powerfunction"):
        free.remove(1)  # the integer shape; Dubey's upper end
    if family == "uniform" or family == "exponential" or family == "pareto" or family == "laplace":
        return []  # closed forms
    if bound is not None and family != "johnsonsu":
        free.remove(0)
    return free


def admissible(family, x, q, bound):
    """A threshold below every value where the lower end is free."""
    fam = ref.FAMILIES[family]
    return bound is not None or not fam.threshold or q[0] < x.min()


def newton(family, x, p, free, v, bound):
    """Newton steps on finite-difference derivatives over the free
    parameters (relative coordinates), each kept only where it rises."""
    fam = ref.FAMILIES[family]
    k = len(free)
    if k == 0:
        return p, v
    for _ in range(30 if len(x) <= LARGE else 8):
        h = np.array([1e-4 * (abs(p[i]) if p[i] != 0 else 1.0) for i in free])

        def at(d):
            q = list(p)
            for j, i in enumerate(free):
                q[i] = p[i] + d[j]
            return fam.ll(x, q) if admissible(family, x, q, bound) else -np.inf
        g = np.zeros(k)
        H = np.zeros((k, k))
        ok = True
        for a in range(k):
            e = np.zeros(k)
            e[a] = h[a]
            fp, fm = at(e), at(-e)
            if not (np.isfinite(fp) and np.isfinite(fm)):
                ok = False
                break
            g[a] = (fp - fm) / (2 * h[a])
            H[a, a] = (fp - 2 * v + fm) / (h[a] * h[a])
            for b in range(a):
                f = np.zeros(k)
                f[b] = h[b]
                H[a, b] = H[b, a] = (at(e + f) - at(e - f) - at(f - e) + at(-e - f)) / (
                    4 * h[a] * h[b])
        if not ok or not np.all(np.isfinite(H)):
            break
        try:
            step = -np.linalg.solve(H, g)
        except np.linalg.LinAlgError:
            break
        moved = False
        for t in (1.0, 0.5, 0.25, 0.1):
            w = at(t * step)
            if w > v:
                q = list(p)
                for j, i in enumerate(free):
                    q[i] = p[i] + t * step[j]
                p, v, moved = q, w, True
                break
        if not moved:
            break
    return p, v


def gamma_limit_starts(x, bound):
    """Pearson 6 starts beside its gamma limit: the gamma law's own fit,
    as the beta prime law of shapes alpha and q = 10^7 with scale
    q beta, which differs from it by about 1 / q in each log-density; the
    likelihood of Pearson 6 rises to the gamma law's along that ridge."""
    kind, v, p = ref.fit("gamma", x, bound, None)
    if p is None or kind == "none" or not np.isfinite(v):
        return []
    q = 1e7
    return [[p[0], p[2] * q, p[1], q]]


def rough(family, x, p, bound, iters=1500):
    """A coarse simplex over the free parameters from p (relative steps,
    to about 1e-6): where an unfitted start leads."""
    free = free_indices(family, bound)
    full, f = ref.relative_objective(ref.FAMILIES[family], x, p, free,
                                     lambda q: admissible(family, x, q, bound))
    if not free or not np.isfinite(f(np.zeros(len(free)))):
        return p
    r = optimize.minimize(f, np.zeros(len(free)), method="Nelder-Mead",
                          options={"xatol": 1e-6, "fatol": 1e-7, "maxiter": iters,
                                   "adaptive": True})
    return full(r.x) if r.fun < f(np.zeros(len(free))) else p


def polished(family, x, p, bound):
    fam = ref.FAMILIES[family]
    v = fam.ll(x, p)
    free = free_indices(family, bound)
    if not free or not np.isfinite(v):
        return p, v
    if len(x) <= LARGE:
        # (at 10^5 values, the Newton steps alone: the fits polish their
        # own answers there)
        check = lambda q: admissible(family, x, q, bound)
        q, w = ref.polish(fam, x, p, free, check)
        if w > v:
            p, v = q, w
    return newton(family, x, p, free, v, bound)


# ------------------------------------------------------------------ job

def job(args):
    family, name, full, method = args[:4]
    if method == "mlebound_at":
        bound, x = args[4], full
    elif method == "mle":
        bound, x = None, full
    else:
        bound = full.min() if method == "mlebound_min" else 0.0
        x = full[full > bound]
        if family == "triangular" and method == "mlebound_min":
            # the triangular fit holds a bound at the minimum a millionth of
            # the range below it (a few units of its last digit at least),
            # every value counted
            x1 = full.min()
            held = x1 - max(1e-6 * (full.max() - x1), 8.0 * np.finfo(float).eps * abs(x1))
            row = job((family, name, full, "mlebound_at", held))
            return row[:3] + (x1,) + row[4:]
    ref.SIZE[0] = len(x)
    try:
        if family == "powerfunction":
            # the upper end is Dubey's estimate of the whole sample
            kind, v, p = ref.power_fit(x, bound, ref.dubey_max(full))
        else:
            kind, v, p = ref.fit(family, x, bound, None)
    except Exception as e:  # a fit with no member holding the data
        print("fit failed:", family, name, method, e, file=sys.stderr)
        kind, v, p = "none", 0.0, None
    if p is not None and kind != "none" and not ref.runs_away(p):
        p, v = polished(family, x, list(p), bound)
        starts = scipy_starts(family, x, bound)
        for s in starts:
            if bound is not None:
                s[0] = bound
            if family == "erlang":
                s[1] = p[1]
            if family == "powerfunction":
                s[1] = p[1]
        if family == "pearson6":
            starts += gamma_limit_starts(x, bound)
        fam = ref.FAMILIES[family]
        if family in UNFITTED and len(x) <= LARGE:
            # unfitted starts: a coarse simplex from each first
            starts = [rough(family, x, s, bound) for s in starts]
        if family in UNFITTED or len(x) > LARGE:
            # the two likeliest starts (at 10^5 values, the likeliest, led
            # on by a coarse simplex, and polished only where it passes the
            # family's own fit)
            scored = [(fam.ll(x, s), i) for i, s in enumerate(starts)]
            scored = sorted((-w, i) for w, i in scored if np.isfinite(w))
            starts = [starts[i] for _, i in scored[:2 if len(x) <= LARGE else 1]]
            if len(x) > LARGE:
                starts = [rough(family, x, s, bound, 400) for s in starts]
                starts = [s for s in starts if fam.ll(x, s) > v]
        for s in starts:
            q, w = polished(family, x, s, bound)
            if np.isfinite(w) and w > v and not ref.runs_away(q):
                v, p = w, q
    if ref.runs_away(p) or ends_run_away(family, x, p, bound):
        kind = "none"
    if (bound is None and p is not None and ref.FAMILIES[family].threshold
            and family not in ("exponential", "erlang")
            and x.min() - p[0] <= 1e-9 * (x.max() - x.min())):
        kind = "none"  # the location on the smallest value: a density pole there
    p = list(p) if p is not None else []
    p = p + [0.0] * (4 - len(p))
    shown = "mle" if method == "mle" else "mlebound"
    return (family, name, shown, bound if bound is not None else 0.0, kind, v, p)


# How far beyond the data (in data ranges, as a power of e) an end of the
# beta and Johnson SB laws lies where the likelihood rises towards a limit
# law rather than to a finite maximum: the end checks of make_references.py.
FAR_END = {"beta": 5.0, "johnsonsb": 6.0}


def ends_run_away(family, x, p, bound):
    """An end of the most likely point, which may come from any start, as
    far out as make_references.py's end checks count as a limit law."""
    if family not in FAR_END or p is None:
        return False
    x1, xn = x.min(), x.max()
    rng = xn - x1
    upper = p[1] if family == "beta" else p[0] + p[1]
    gaps = [upper - xn] + ([x1 - p[0]] if bound is None else [])
    return any(g > math.exp(FAR_END[family]) * rng for g in gaps)


def row_line(row):
    family, name, method, bound, kind, v, p = row
    return "%s %s %s %.17g %s %.17g %s\n" % (
        family, name, method, bound, kind, v, " ".join("%.17g" % q for q in p))


def merge(lines):
    """The table's rows with `lines` in place of those of the same family,
    sample, method and bound (the rows of samples no longer drawn left
    out)."""
    path = os.path.join(HERE, "hard_maxima.txt")
    rows = {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                if not line.startswith("#") and os.path.exists(
                        os.path.join(HERE, "hard_%s.txt" % line.split()[1])):
                    rows[tuple(line.split()[:4])] = line
    for line in lines:
        rows[tuple(line.split()[:4])] = line
    with open(path, "w") as f:
        f.write("# Made by make_hard_maxima.py (numpy %s, scipy %s); do not edit.\n"
                % (np.__version__, __import__("scipy").__version__))
        f.write("# family sample method bound kind loglik p1 p2 p3 p4\n")
        f.writelines(rows[k] for k in sorted(rows))


def row_key(j):
    """The table's row that job j makes: family, sample, method and whether
    its bound is 0."""
    family, name, _, method = j[:4]
    return (family, name, "mle" if method == "mle" else "mlebound", method == "mlebound_zero")


def made_rows():
    path = os.path.join(HERE, "hard_maxima.txt")
    if not os.path.exists(path):
        return set()
    with open(path) as f:
        return {(w[0], w[1], w[2], w[2] == "mlebound" and float(w[3]) == 0.0)
                for w in (line.split() for line in f if not line.startswith("#"))}


def main():
    """make_hard_maxima.py [workers [sizes [families [shapes [methods]]]]]:
    the rows of the samples of the sizes given (comma-separated; all by
    default), of the families given ("all" by default), of the sample shapes
    given ("all" by default), of the methods given (mle, mlebound_min,
    mlebound_zero; all by default); the table's other rows are kept. With
    --missing, only the rows the table lacks are made. Each row is written to
    hard_maxima.partial.<pid> as it is made, and merged into the table at the
    end (make_hard_maxima.py merge <file>... merges the rows of an
    interrupted run)."""
    missing = "--missing" in sys.argv
    if missing:
        sys.argv.remove("--missing")
    if len(sys.argv) > 1 and sys.argv[1] == "merge":
        lines = []
        for part in sys.argv[2:]:
            with open(part) as f:
                lines += f.readlines()
        merge(lines)
        return
    workers = int(sys.argv[1]) if len(sys.argv) > 1 else 4
    sizes = [int(v) for v in sys.argv[2].split(",")] if len(sys.argv) > 2 else None
    only = sys.argv[3].split(",") if len(sys.argv) > 3 and sys.argv[3] != "all" else None
    shapes = sys.argv[4].split(",") if len(sys.argv) > 4 and sys.argv[4] != "all" else None
    methods = sys.argv[5].split(",") if len(sys.argv) > 5 else None
    use_fast_logpdf()
    made = samples()
    jobs = []
    for name, x in made.items():
        if sizes and len(x) not in sizes:
            continue
        if shapes and name.rsplit("_", 2)[0] not in shapes:
            continue
        for family, fam in ref.FAMILIES.items():
            if only and family not in only:
                continue
            jobs.append((family, name, x, "mle"))
            if fam.bounded:
                jobs.append((family, name, x, "mlebound_min"))
                if x.min() > 0 and family != "pareto":
                    jobs.append((family, name, x, "mlebound_zero"))
    if methods:
        jobs = [j for j in jobs if j[3] in methods]
    if missing:
        have = made_rows()
        jobs = [j for j in jobs if row_key(j) not in have]
    slow = ("triangular", "beta", "johnsonsb", "pearson6", "loglogistic", "johnsonsu")
    # the largest samples first, and of those the quick families first
    jobs.sort(key=lambda j: (-len(j[2]), (j[0] in slow) == (len(j[2]) > LARGE)))
    part = os.path.join(HERE, "hard_maxima.partial.%d" % os.getpid())
    lines = []
    with Pool(workers) as pool, open(part, "w") as f:
        for row in pool.imap_unordered(job, jobs, chunksize=1):
            lines.append(row_line(row))
            f.write(lines[-1])
            f.flush()
            print("%d/%d" % (len(lines), len(jobs)), row[0], row[1], row[2], file=sys.stderr,
                  flush=True)
    merge(lines)
    os.remove(part)


if __name__ == "__main__":
    main()
