"""The tables of the bounded families' model tests (make_powerfunction_model.py,
make_triangular_model.py, make_pareto_model.py, make_uniform_model.py):
model_table.py's lines (`label p1 p2 p3 loglik x1 x2 ...`, the parameters
in the program's order, 0.0 for a family's missing third), each line's
scipy sum also checked against the same sum in 60-digit decimal arithmetic
from the density's closed form (every double read exactly), so that a
line whose scipy sum has lost digits fails here instead of in the tests."""
import decimal
import os
from decimal import Decimal

import numpy as np

decimal.getcontext().prec = 60

HERE = os.path.dirname(os.path.abspath(__file__))


def d(x):
    return Decimal(float(x))


def write_bounded_table(name, cases, law_of, exact_log_density, seed):
    """cases: (label, p1, p2, p3, values or a sample size); law_of(p1, p2,
    p3): the frozen scipy law; exact_log_density(x, p1, p2, p3): the
    log-density as a Decimal from Decimal arguments."""
    rng = np.random.default_rng(seed)
    lines = []
    for label, p1, p2, p3, values in cases:
        law = law_of(p1, p2, p3)
        if isinstance(values, int):
            values = [float(v) for v in law.rvs(size=values, random_state=rng)]
        loglik = float(np.sum(law.logpdf(np.array(values))))
        exact = sum(exact_log_density(d(x), d(p1), d(p2), d(p3)) for x in values)
        assert np.isfinite(loglik), label
        assert abs(Decimal(loglik) - exact) <= Decimal(1e-14) * (abs(exact) + len(values)), (label, loglik, exact)
        fields = [label, repr(float(p1)), repr(float(p2)), repr(float(p3)), repr(loglik)]
        lines.append(" ".join(fields + [repr(v) for v in values]))
    with open(os.path.join(HERE, name), "w") as out:
        out.write("\n".join(lines) + "\n")
