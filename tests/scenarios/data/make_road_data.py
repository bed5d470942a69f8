#!/usr/bin/python3
"""Writes road_data.txt: 200 values of a gamma distribution (shape 2.5,
scale 3) above 1, drawn with a fixed seed, ten to a line with six
significant digits, for the scenario tests' File/Open."""
import random

rng = random.Random(20261215)
values = [1.0 + rng.gammavariate(2.5, 3.0) for _ in range(200)]
with open("road_data.txt", "w", encoding="ascii") as out:
    for row in range(0, len(values), 10):
        out.write(" ".join("%.6g" % v for v in values[row:row + 10]) + "\n")
