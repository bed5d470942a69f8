#!/usr/bin/python3
"""Normal-like samples for the Beta fit whose likelihood rises towards the
normal and gamma laws (both shapes large), with the maximum log-likelihood
of the normal law over each (the Beta family comes arbitrarily close to
it). Writes normal_like_<seed>.txt and normal_like_maxima.txt."""
import numpy as np

rows = []
for seed in (11, 12, 13, 14, 15, 16):
    x = np.round(np.random.default_rng(seed).normal(10.0, 2.0, 4000), 6)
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
