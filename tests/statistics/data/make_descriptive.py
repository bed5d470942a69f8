#!/usr/bin/python3
"""Reference table for the descriptive statistics tests.

Draws a few seeded samples with numpy, writes each as descriptive_<name>.txt
(one value per line, shortest round-trip text) and writes descriptive.txt:
one line per sample with n, minimum, maximum, mean, median, variance,
standard deviation, the moment skewness S3/(n s^3) and kurtosis S4/(n v^2) - 3
(s and v with divisor n - 1), the small-sample skewness n S3/((n-1)(n-2) s^3),
the small-sample kurtosis (unbiased fourth central moment / v^2 - 3), the
mode, and the integer and constant flags.

Sums are exact (rational arithmetic on the doubles), square roots are taken
to 60 digits, so every value is correctly rounded. scipy cross-checks the
mean, variance and the scipy-defined bias-corrected skewness.

Run: /usr/bin/python3 make_descriptive.py   (in this folder)
"""
from decimal import Decimal, getcontext
from fractions import Fraction
import math

import numpy as np
from scipy import stats

getcontext().prec = 60


def sqrt_fraction(f):
    return Fraction((Decimal(f.numerator) / Decimal(f.denominator)).sqrt())


def mode_of(sorted_values, integer, force_discrete_off, minimum, maximum):
    n = len(sorted_values)
    if n < 15:
        return (minimum + maximum) / 2.0
    if integer and not force_discrete_off:
        best, best_len, i = sorted_values[0], 0, 0
        while i < n:
            j = i + 1
            while j < n and sorted_values[j] == sorted_values[i]:
                j += 1
            if j - i > best_len:
                best_len, best = j - i, sorted_values[i]
            i = j
        return best
    w = math.floor(n / math.pow(2.0 * n, 1.0 / 3.0))
    best_i, best_d = 0, 0.0
    for i in range(n - w):
        lo, hi = sorted_values[i], sorted_values[i + w]
        if hi == lo:
            best_i = i
            break
        d = w / ((hi - lo) * n)
        if d > best_d:
            best_d, best_i = d, i
    if best_i == 0:
        return minimum
    if best_i == n - w - 1:
        return maximum
    return (sorted_values[best_i] + sorted_values[best_i + w]) / 2.0


def describe(values):
    n = len(values)
    xs = [Fraction(v) for v in values]
    mean = sum(xs) / n
    d = [x - mean for x in xs]
    s2 = sum(t * t for t in d)
    s3 = sum(t * t * t for t in d)
    s4 = sum(t ** 4 for t in d)
    v = s2 / (n - 1)
    s = sqrt_fraction(v)
    skew = s3 / (n * s ** 3)
    kurt = s4 / (n * v * v) - 3
    skew_c = n * s3 / ((n - 1) * (n - 2) * s ** 3)
    mu4 = (n * n - 2 * n + 3) * s4 / ((n - 1) * (n - 2) * (n - 3)) \
        - 3 * (2 * n - 3) * s2 * s2 / (n * (n - 1) * (n - 2) * (n - 3))
    kurt_c = mu4 / (v * v) - 3
    srt = sorted(values)
    median = srt[(n - 1) // 2] if n % 2 else (srt[n // 2 - 1] + srt[n // 2]) / 2.0
    minimum, maximum = srt[0], srt[-1]
    integer = all(float(x).is_integer() for x in values)
    constant = minimum == maximum
    fdo = (not integer) or maximum > 5000 or maximum - minimum > 5000
    mode = mode_of(srt, integer, fdo, minimum, maximum)

    # Cross-checks against scipy (double precision).
    a = np.array(values)
    assert abs(float(mean) - a.mean()) <= 1e-12 * abs(a.mean()) + 1e-300
    assert abs(float(v) - a.var(ddof=1)) <= 1e-10 * a.var(ddof=1)
    assert abs(float(skew_c) - stats.skew(a, bias=False)) <= 1e-9 * (1 + abs(float(skew_c)))
    return [n, minimum, maximum, float(mean), median, float(v), float(s), float(skew),
            float(kurt), float(skew_c), float(kurt_c), mode, int(integer), int(constant)]


def main():
    rng = np.random.default_rng(20240611)
    samples = {
        "normal": rng.normal(50.0, 7.0, 1000),
        "exponential": rng.exponential(3.0, 537),
        "lognormal": rng.lognormal(1.0, 0.8, 2000),
        "uniform15": rng.uniform(-2.0, 2.0, 15),
        "poisson": rng.poisson(4.0, 200).astype(float),
        "negint": (rng.poisson(30.0, 64) - 100).astype(float),
        "small4": np.array([2.5, -1.25, 7.0, 3.0]),
    }
    with open("descriptive.txt", "w") as table:
        table.write("# name n min max mean median variance sd skewness kurtosis "
                    "skewness_corrected kurtosis_corrected mode integer constant\n")
        for name, values in samples.items():
            values = [float(x) for x in values]
            with open("descriptive_%s.txt" % name, "w") as f:
                for x in values:
                    f.write(repr(x) + "\n")
            row = describe(values)
            table.write(name + " " + " ".join(repr(x) for x in row) + "\n")


main()
