#!/usr/bin/env python3
"""Reference values of the logarithmic-series distribution (mpmath, 40 digits).

F(x) = 1 - theta^(x+1) Phi(theta, 1, x+1) / (-ln(1 - theta)), Phi the Lerch
transcendent, is the distribution function at a whole x >= 1.

Writes, next to this script:
  logser_cdf.csv       x, theta, F(x)
  logser_quantile.csv  p, theta, q   with q = max(1, k - 1), k the smallest whole
                       number with F(k) >= p: the largest support point whose
                       distribution function lies below p, or 1 when F(1) >= p.
                       Levels p within 1e-11 of some F(k) are left out, since the
                       answer there turns on the last digits of F.
Run: python3 make_logser.py  (needs mpmath; made with mpmath 1.3)
"""
import os

import mpmath as mp

mp.mp.dps = 40
here = os.path.dirname(os.path.abspath(__file__))


def cdf(x, theta):
    # theta is the double the tests pass, taken exactly.
    theta = mp.mpf(float(theta))
    d = -mp.log1p(-theta)
    if x <= 60:
        return mp.fsum(theta**k / k for k in range(1, x + 1)) / d
    return 1 - theta ** (x + 1) * mp.lerchphi(theta, 1, x + 1) / d


def smallest_reaching(p, theta):
    """Smallest whole k >= 1 with F(k) >= p."""
    lo, hi = 0, 1  # F(lo) < p (F(0) = 0), F(hi) >= p sought
    while cdf(hi, theta) < p:
        lo, hi = hi, hi * 2
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if cdf(mid, theta) >= p:
            hi = mid
        else:
            lo = mid
    return hi


THETAS = ["0.01", "0.3", "0.5", "0.8", "0.9", "0.99", "0.999", "0.9999", "0.99999",
          "0.999999", "0.9999999", "0.999999999"]
XS = [1, 2, 3, 5, 10, 25, 26, 27, 30, 40, 50, 100, 300, 1000, 3000, 10000, 99999,
      100000, 100001, 200000, 1000000, 10000000, 100000000, 1000000000]
PS = ["0.01", "0.2", "0.5", "0.7", "0.73", "0.9", "0.95", "0.99", "0.999", "0.999999"]


def main():
    with open(os.path.join(here, "logser_cdf.csv"), "w") as f:
        f.write("x,theta,cdf\n")
        for t in THETAS:
            for x in XS:
                f.write(f"{x},{float(t)!r},{mp.nstr(cdf(x, t), 17)}\n")
    with open(os.path.join(here, "logser_quantile.csv"), "w") as f:
        f.write("p,theta,q\n")
        for t in THETAS:
            for p in PS:
                pm = mp.mpf(float(p))
                k = smallest_reaching(pm, t)
                near = [abs(cdf(j, t) - pm) for j in (k - 1, k) if j >= 1]
                if min(near) < 1e-11:
                    continue
                f.write(f"{p},{float(t)!r},{max(1, k - 1)}\n")


if __name__ == "__main__":
    main()
