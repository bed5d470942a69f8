"""Shared pieces of make_<family>_model.py: samples drawn from a member,
log-likelihoods summed in 60-digit decimal arithmetic, and the table's
lines.

Each line of a table is

    p1 p2 p3 scipy exact n x1 ... xn

with the parameters in the program's order, the sum of scipy's logpdf over
the n values and the same sum in 60-digit decimal arithmetic from the
density's closed form (every double read exactly). Near a limit law
scipy's logpdf loses digits (its terms grow with the shape, or its
logarithm of (x - m) / scale sits next to 1); the exact column is the
reference there, and the difference of the two columns says how far scipy
can be trusted on the line.
"""
import decimal
import os

from decimal import Decimal

decimal.getcontext().prec = 60

HERE = os.path.dirname(os.path.abspath(__file__))
PI = Decimal("3.14159265358979323846264338327950288419716939937510582097494")
# B_2k / (2k (2k - 1)) of Stirling's series, k = 1..12.
STIRLING = [Decimal(1) / 12, Decimal(-1) / 360, Decimal(1) / 1260, Decimal(-1) / 1680,
            Decimal(1) / 1188, Decimal(-691) / 360360, Decimal(1) / 156, Decimal(-3617) / 122400,
            Decimal(43867) / 244188, Decimal(-174611) / 125400, Decimal(77683) / 5796,
            Decimal(-236364091) / 1506960]


def log_gamma(a):
    """ln Gamma(a) for a decimal a > 0: shifted above 60, then Stirling."""
    shift = Decimal(0)
    while a < 60:
        shift += a.ln()
        a += 1
    series = Decimal(0)
    power = a
    for c in STIRLING:
        series += c / power
        power *= a * a
    return (a - Decimal("0.5")) * a.ln() - a + (2 * PI).ln() / 2 + series - shift


def exact(x):
    return Decimal(float(x))


def line(params, scipy_sum, exact_sum, values):
    fields = [repr(float(p)) for p in params]
    fields += [repr(float(scipy_sum)), repr(float(exact_sum)), str(len(values))]
    fields += [repr(float(v)) for v in values]
    return " ".join(fields)


def write(name, header, lines):
    with open(os.path.join(HERE, name), "w") as out:
        for h in header.strip().splitlines():
            out.write("# " + h + "\n")
        for l in lines:
            out.write(l + "\n")
