"""The writer of the model tables (make_<family>_model.py): one line per
case, `label minimum shape scale loglik x1 x2 ...`, the log-likelihood the
sum of scipy's logpdf over the values (drawn from the law itself with a
fixed seed, or listed), each term checked against the family's
log-density written by hand."""
import os

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))


def write_table(name, cases, law_of, by_hand, seed):
    """cases: (label, minimum, shape, scale, values or a sample size);
    law_of(shape, minimum, scale): the frozen scipy law; by_hand(x, minimum,
    shape, scale): the log-density in plain floats."""
    rng = np.random.default_rng(seed)
    lines = []
    for label, m, c, s, values in cases:
        law = law_of(c, m, s)
        if isinstance(values, int):
            values = [float(v) for v in law.rvs(size=values, random_state=rng)]
        terms = law.logpdf(np.array(values))
        for x, t in zip(values, terms):
            assert abs(t - by_hand(x, m, c, s)) <= 1e-12 * max(1.0, abs(t)), (label, x)
        loglik = float(np.sum(terms))
        assert np.isfinite(loglik), label
        fields = [label, repr(m), repr(c), repr(s), repr(loglik)] + [repr(v) for v in values]
        lines.append(" ".join(fields))
    with open(os.path.join(HERE, name), "w") as out:
        out.write("\n".join(lines) + "\n")
