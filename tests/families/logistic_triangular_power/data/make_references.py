#!/usr/bin/env python3
"""Makes the data sets of the logistic, triangular and power function tests
and the maximum-likelihood references for them (scipy 1.10).

Run from this folder: python3 make_references.py. Writes values_<name>.txt (one
value per line) and mle_refs.txt (one line per case: name, family, the
reference log-likelihood, the reference parameters)."""
import numpy as np
import scipy.optimize as so
import scipy.stats as st

FMT = "%.17g"


def write_values(name, x):
    with open("values_%s.txt" % name, "w") as f:
        for v in x:
            f.write(FMT % v + "\n")


def dubey(x):
    x = np.sort(x)
    x1, xn = x[0], x[-1]
    x2 = x[x > x1].min()
    lo = (x1 * xn - x2 * x2) / (x1 + xn - 2 * x2) if x2 < (x1 + xn) / 2 else x1
    y = x[x < xn].max()
    hi = (x1 * xn - y * y) / (x1 + xn - 2 * y) if y > (x1 + xn) / 2 else xn
    return lo, hi


# ---- logistic: scipy's fit, polished by a simplex on the log-likelihood
def logistic_ref(x):
    loc, scale = st.logistic.fit(x)
    nll = lambda p: -st.logistic.logpdf(x, p[0], p[1]).sum() if p[1] > 0 else np.inf
    r = so.minimize(nll, [loc, scale], method="Nelder-Mead",
                    options={"xatol": 1e-12, "fatol": 1e-12, "maxiter": 20000})
    p = r.x if r.fun < nll([loc, scale]) else [loc, scale]
    return -nll(p), list(p)


# ---- triangular: the best of scipy's fit and a search over every data value
# as the mode (for a given mode the log-likelihood is smooth in the ends)
def tri_nll(x, a, b, c):
    if not (a <= c <= b and a < b) or x.min() <= a or x.max() >= b:
        return np.inf
    return -st.triang.logpdf(x, (c - a) / (b - a), loc=a, scale=b - a).sum()


def triangular_ref(x):
    xs = np.sort(x)
    rng = xs[-1] - xs[0]
    best = (np.inf, None)
    c, loc, scale = st.triang.fit(x)
    cand = [(loc, loc + scale, loc + c * scale)]
    for m in np.unique(xs):
        f = lambda p: tri_nll(x, xs[0] - np.exp(p[0]) * rng, xs[-1] + np.exp(p[1]) * rng, m)
        r = so.minimize(f, [np.log(0.02), np.log(0.02)], method="Nelder-Mead",
                        options={"xatol": 1e-10, "fatol": 1e-10, "maxiter": 4000})
        cand.append((xs[0] - np.exp(r.x[0]) * rng, xs[-1] + np.exp(r.x[1]) * rng, m))
    for a, b, m in cand:
        v = tri_nll(x, a, b, m)
        if v < best[0]:
            best = (v, [a, b, m])
    return -best[0], best[1]


def triangular_fixed_min_ref(x, lo):
    """The best triangle with the minimum held at lo: every data value (and
    lo) as the mode, the maximum by a bounded scalar search."""
    xs = np.sort(x)
    rng = xs[-1] - lo
    best = (np.inf, None)
    for m in np.concatenate([[lo], np.unique(xs)]):
        f = lambda t: tri_nll(x, lo, xs[-1] + np.exp(t) * rng, m)
        for lo_t, hi_t in [(-25, -5), (-6, 3), (2, 8)]:
            r = so.minimize_scalar(f, bounds=(lo_t, hi_t), method="bounded",
                                   options={"xatol": 1e-12})
            if r.fun < best[0]:
                best = (r.fun, [lo, xs[-1] + np.exp(r.x) * rng, m])
    return -best[0], best[1]


# ---- power function: scipy's fit, checked against the maximum of the
# profile log-likelihood in the lower end (shape in closed form, maximum at
# the data maximum)
def power_nll(x, a, b, alpha):
    if not (a < b and alpha > 0) or x.min() <= a or x.max() > b:
        return np.inf
    return -st.powerlaw.logpdf(x, alpha, loc=a, scale=b - a).sum()


def power_ref(x):
    alpha, loc, scale = st.powerlaw.fit(x)
    best = (power_nll(x, loc, loc + scale, alpha), [loc, loc + scale, alpha])
    b = x.max()
    rng = b - x.min()

    def prof(t):
        a = x.min() - np.exp(t) * rng
        al = len(x) / np.log((b - a) / (x - a)).sum()
        return power_nll(x, a, b, al), [a, b, al]
    r = so.minimize_scalar(lambda t: prof(t)[0], bounds=(-12, 4), method="bounded",
                           options={"xatol": 1e-12})
    v, p = prof(r.x)
    if v < best[0]:
        best = (v, p)
    return -best[0], best[1]


def main():
    rng = np.random.default_rng(20240612)
    refs = []

    sets = {
        "logistic_plain": st.logistic.rvs(3.0, 2.0, size=400, random_state=rng),
        # -ln L is near 0 at the optimum for this scale
        "logistic_zero_likelihood": st.logistic.rvs(0.5, np.exp(-2.0), size=300,
                                                    random_state=rng),
        "logistic_offset": st.logistic.rvs(1e6, 1.0, size=300, random_state=rng),
    }
    # a mean of exactly 0 (multiples of 2^-10, the last value balancing the
    # sum) with a few far values on the right, so that the likelihood's
    # location lies clearly left of the mean
    body = np.concatenate([st.logistic.rvs(0.0, 1.5, size=290, random_state=rng),
                           rng.uniform(12.0, 18.0, size=10)])
    body = np.round((body - body.mean()) * 1024.0) / 1024.0
    sets["logistic_centred"] = np.concatenate([body, [-body.sum()]])
    assert sets["logistic_centred"].sum() == 0.0
    # rescaled so that the log-likelihood of the fit is (nearly) 0
    x = sets["logistic_zero_likelihood"]
    sets["logistic_zero_likelihood"] = x * np.exp(logistic_ref(x)[0] / len(x))
    for name, x in sets.items():
        write_values(name, x)
        ll, p = logistic_ref(x)
        refs.append((name, "logistic", ll, p))

    tri = {
        "triangular_inner": st.triang.rvs(2.0 / 3.0, loc=2.0, scale=3.0, size=300,
                                          random_state=rng),
        "triangular_left": st.triang.rvs(0.0, loc=0.0, scale=1.0, size=200, random_state=rng),
        "triangular_small": st.triang.rvs(0.3, loc=0.0, scale=0.01, size=250,
                                          random_state=rng),
    }
    for name, x in tri.items():
        write_values(name, x)
        ll, p = triangular_ref(x)
        refs.append((name, "triangular", ll, p))
    # fixed minimum: below the data (the true minimum) and at the data minimum
    # (held a millionth of the data range below it)
    x = tri["triangular_inner"]
    ll, p = triangular_fixed_min_ref(x, 2.0)
    refs.append(("triangular_inner@2", "triangular_bound", ll, p))
    lo = x.min() - 1e-6 * (x.max() - x.min())
    ll, p = triangular_fixed_min_ref(x, lo)
    refs.append(("triangular_inner@min", "triangular_bound", ll, p))
    ll, p = triangular_fixed_min_ref(x, -50.0)
    refs.append(("triangular_inner@-50", "triangular_bound", ll, p))
    x = tri["triangular_left"]
    lo = x.min() - 1e-6 * (x.max() - x.min())
    ll, p = triangular_fixed_min_ref(x, lo)
    refs.append(("triangular_left@min", "triangular_bound", ll, p))

    power = {
        "power_steep": 1.0 + 3.0 * rng.random(500) ** (1 / 2.5),
        "power_steeper": 10.0 + 0.5 * rng.random(300) ** (1 / 4.0),
    }
    for name, x in power.items():
        write_values(name, x)
        ll, p = power_ref(x)
        refs.append((name, "power", ll, p))

    with open("mle_refs.txt", "w") as f:
        f.write("# name family loglikelihood p1 p2 [p3]\n")
        for name, fam, ll, p in refs:
            f.write(" ".join([name, fam, FMT % ll] + [FMT % v for v in p]) + "\n")


if __name__ == "__main__":
    main()
