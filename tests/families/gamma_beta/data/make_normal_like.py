#!/usr/bin/python3
"""Normal-like samples for the Beta fit whose likelihood rises towards the
normal and gamma laws (both shapes large), with the maximum log-likelihood
of the normal law over each (the Beta family comes arbitrarily close to
it). Writes normal_like_<seed>.txt and normal_like_maxima.txt."""
import numpy as np

rows = []
# 4,000 values each, and three of 10,000 on which the fit once stopped at
# the pass limit of its steps towards the gamma law (or, the last, ended
# short of the normal law's maximum) and answered a point less likely than
# the normal law.
for seed, size in ((11, 4000), (12, 4000), (13, 4000), (14, 4000), (15, 4000), (16, 4000),
                   (21, 10000), (23, 10000), (25, 10000)):
    x = np.round(np.random.default_rng(seed).normal(10.0, 2.0, size), 6)
    with open(f"normal_like_{seed}.txt", "w") as f:
        for v in x:
            f.write(f"{v:.6f}\n")
    n = len(x)
    var = np.mean((x - x.mean()) ** 2)
    rows.append((seed, -0.5 * n * (np.log(2.0 * np.pi * var) + 1.0)))
with open("normal_like_maxima.txt", "w") as f:
    f.write("# seed  maximum log-likelihood of the normal law (make_normal_like.py)\n")
    for seed, value in rows:
        f.write(f"{seed} {value:.17g}\n")
