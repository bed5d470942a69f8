#!/usr/bin/python3
"""Log-likelihoods of the beta law for the beta model's tests.

Run with /usr/bin/python3 (Debian's numpy 1.24, scipy 1.10) from anywhere:

    /usr/bin/python3 make_beta_model.py

It writes beta_model.txt next to itself, one line per member and sample:

    sample minimum maximum p q loglik

the parameters in the program's order and loglik the sum of scipy's
beta.logpdf over the values of sample_<sample>.txt (math.fsum). The shapes
stay below 10^3, where scipy's logpdf keeps its digits (beta_corner.txt,
in the same columns with a data file's name for the sample, holds members
beside the normal law, their sums in 60-digit decimal arithmetic); the ends lie beside
the values (a shape below 1 with its pole there), inside the range and far
from it. The upper end stays some 10^-3 of the range above the values:
scipy takes the distance to it as 1 - z, which keeps no digits of a
distance of 10^-9.
"""
import decimal
import math
import os
from decimal import Decimal

from scipy import stats

HERE = os.path.dirname(os.path.abspath(__file__))

# (sample, minimum, maximum, p, q)
MEMBERS = [
    ("beta", 9.0, 30.0, 2.5, 3.5),
    ("beta", 10.44, 26.65, 0.6, 0.8),
    ("beta", 10.4420704, 26.7, 1.3, 0.45),
    ("beta", 5.0, 200.0, 4.0, 250.0),
    ("beta", -1e3, 1e3, 300.0, 320.0),
    ("uniform", 4.0, 10.0, 1.0, 1.0),
    ("uniform", 4.03038344, 10.5, 1.0, 2.0),
    ("gamma", 7.0, 1e3, 2.2, 400.0),
]


# Members beside the normal law (both shapes of 10^11 and more), where
# scipy keeps no digits: their log-likelihood in 60-digit decimal
# arithmetic from the density's closed form, ln Gamma from Stirling's
# series (its first term left out is below 10^-80 at these shapes).
# (file, minimum, maximum, p, q)
CORNER = [
    ("hard_million_500_202.txt", 0.0, 1999999.9453579062, 499862677383.05426, 499862623753.3255),
    ("hard_million_500_202.txt", 0.0, 2000003.5, 5.1e11, 4.9e11),
]


def read(name):
    with open(os.path.join(HERE, name)) as f:
        return [float(line) for line in f if line.strip()]


def values(sample):
    return read("sample_%s.txt" % sample)


def log_gamma(x):
    """ln Gamma(x) of a Decimal x of 10^6 and more."""
    terms = [Decimal(1) / 12, -Decimal(1) / 360, Decimal(1) / 1260, -Decimal(1) / 1680, Decimal(1) / 1188]
    rest = sum(t / x ** (2 * k + 1) for k, t in enumerate(terms))
    return (x - Decimal("0.5")) * x.ln() - x + LOG_ROOT_TWO_PI + rest


LOG_ROOT_TWO_PI = None


def corner_line(name, lo, hi, p, q):
    x = [Decimal(v) for v in read(name)]
    a, b, dp, dq = Decimal(lo), Decimal(hi), Decimal(p), Decimal(q)
    w = b - a
    log_beta = log_gamma(dp) + log_gamma(dq) - log_gamma(dp + dq)
    total = sum((dp - 1) * ((v - a) / w).ln() + (dq - 1) * ((b - v) / w).ln() for v in x)
    total -= len(x) * (w.ln() + log_beta)
    return "%s %r %r %r %r %r" % (name, lo, hi, p, q, float(total))


def main():
    lines = []
    for sample, lo, hi, p, q in MEMBERS:
        x = values(sample)
        ll = math.fsum(stats.beta.logpdf(x, p, q, loc=lo, scale=hi - lo))
        lines.append("%s %r %r %r %r %r" % (sample, lo, hi, p, q, ll))
    with open(os.path.join(HERE, "beta_model.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    global LOG_ROOT_TWO_PI
    decimal.getcontext().prec = 60
    # ln sqrt(2 pi), pi from Machin's formula to 60 digits.
    LOG_ROOT_TWO_PI = (2 * machin_pi()).ln() / 2
    corner = [corner_line(*member) for member in CORNER]
    with open(os.path.join(HERE, "beta_corner.txt"), "w") as f:
        f.write("\n".join(corner) + "\n")


def machin_pi():
    def arctan_inverse(k):
        x = Decimal(1) / k
        total, power, n, sign = Decimal(0), x, 1, 1
        while True:
            term = power / n
            if term < Decimal(10) ** -70:
                return total
            total += sign * term
            power *= x * x
            n += 2
            sign = -sign
    return 4 * (4 * arctan_inverse(5) - arctan_inverse(239))


if __name__ == "__main__":
    main()
