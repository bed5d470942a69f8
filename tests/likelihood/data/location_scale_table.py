"""The writer of the model tables of the two-parameter families
(make_<family>_model.py): one line per case,

    label p1 p2 0.0 loglik x1 x2 ...

in the program's parameter order (the third column unused). The values are
drawn from the law itself with a fixed seed, or listed. Every term is
summed twice: by scipy's logpdf and in 60-digit decimal arithmetic from the
density's closed form (every double read exactly). On the ordinary cases
each scipy term must be the decimal one to 1e-12 and the line carries
scipy's sum; on the far cases (labels from "far" on), where scipy forms
the density before its logarithm and loses it, the line carries the
decimal sum and scipy's terms are checked only where they are finite.
"""
import decimal
import math
import os

from decimal import Decimal

import numpy as np

decimal.getcontext().prec = 60

HERE = os.path.dirname(os.path.abspath(__file__))
PI = Decimal("3.14159265358979323846264338327950288419716939937510582097494")


def write(name, cases, law_of, exact, seed):
    """cases: (label, p1, p2, values or a sample size); law_of(p1, p2): the
    frozen scipy law; exact(x, p1, p2): the log-density of the Decimals."""
    rng = np.random.default_rng(seed)
    lines = []
    for label, a, b, values in cases:
        law = law_of(a, b)
        if isinstance(values, int):
            values = [float(v) for v in law.rvs(size=values, random_state=rng)]
        far = label.startswith("far")
        terms = law.logpdf(np.array(values))
        total = Decimal(0)
        for x, t in zip(values, terms):
            e = exact(Decimal(x), Decimal(a), Decimal(b))
            total += e
            if far and not math.isfinite(t):
                continue
            assert abs(Decimal(float(t)) - e) <= Decimal("1e-12") * max(1, abs(e)), (label, x, t, e)
        loglik = float(total) if far else float(np.sum(terms))
        assert math.isfinite(loglik), label
        fields = [label, repr(float(a)), repr(float(b)), "0.0", repr(loglik)] + [repr(v) for v in values]
        lines.append(" ".join(fields))
    with open(os.path.join(HERE, name), "w") as out:
        out.write("\n".join(lines) + "\n")
