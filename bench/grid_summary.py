#!/usr/bin/python3
"""The worst case per family over bench_grid's JSON output.

    grid_summary.py grid.json [more.json ...]
    grid_summary.py --compare before.json after.json

Prints, per size, the largest counted passes and log passes of each
family's fit over the samples (with the sample that gave each), and the
largest whole-pipeline log passes. With --compare, the two runs' worst cases
side by side, and every fit whose log-likelihood fell between them by more
than 1e-9 relative.
"""
import json
import re
import sys


def load(paths):
    """{(kind, sample, n): counters} over the files."""
    rows = {}
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            m = re.match(r"(Pipeline|Fits)/(.+)/(\d+)(/iterations:\d+)?$", b["name"])
            if not m or b.get("error_occurred"):
                continue
            rows[(m.group(1), m.group(2), int(m.group(3)))] = b
    return rows


def worst(rows):
    """{n: {family: (passes, sample, logp, sample)}}, {n: (logp, sample)}."""
    fits, pipes = {}, {}
    for (kind, sample, n), b in rows.items():
        if kind == "Pipeline":
            v = b.get("log_passes", 0.0)
            if v > pipes.get(n, (-1, ""))[0]:
                pipes[n] = (v, sample)
            continue
        per = fits.setdefault(n, {})
        for key, value in b.items():
            if not key.endswith("_passes"):
                continue
            family = key[: -len("_passes")]
            logp = b.get(family + "_logp", 0.0)
            p, ps, l, ls = per.get(family, (-1, "", -1, ""))
            if value > p:
                p, ps = value, sample
            if logp > l:
                l, ls = logp, sample
            per[family] = (p, ps, l, ls)
    return fits, pipes


def show(paths):
    fits, pipes = worst(load(paths))
    for n in sorted(set(fits) | set(pipes)):
        print(f"n = {n}")
        if n in pipes:
            print(f"  whole pipeline: {pipes[n][0]:.0f} log passes ({pipes[n][1]})")
        for family, (p, ps, l, ls) in sorted(fits.get(n, {}).items()):
            print(f"  {family:16s} passes {p:4.0f} ({ps})  log passes {l:6.1f} ({ls})")


def compare(before_path, after_path):
    before, after = load([before_path]), load([after_path])
    fb, pb = worst(before)
    fa, pa = worst(after)
    for n in sorted(set(fb) | set(fa) | set(pb) | set(pa)):
        print(f"n = {n}")
        if n in pb or n in pa:
            b = pb.get(n, (float("nan"), ""))
            a = pa.get(n, (float("nan"), ""))
            print(f"  whole pipeline: {b[0]:.0f} ({b[1]}) -> {a[0]:.0f} ({a[1]})")
        families = sorted(set(fb.get(n, {})) | set(fa.get(n, {})))
        for family in families:
            b = fb.get(n, {}).get(family, (float("nan"), "", float("nan"), ""))
            a = fa.get(n, {}).get(family, (float("nan"), "", float("nan"), ""))
            print(f"  {family:16s} passes {b[0]:4.0f} -> {a[0]:4.0f} ({b[1]} -> {a[1]})   "
                  f"log passes {b[2]:6.1f} -> {a[2]:6.1f} ({b[3]} -> {a[3]})")
    print("fits less likely after (beyond 1e-9 relative):")
    for key, b in sorted(before.items()):
        a = after.get(key)
        if key[0] != "Fits" or a is None:
            continue
        for name, value in b.items():
            if not name.endswith("_loglik"):
                continue
            if name not in a:
                print(f"  {key[1]}/{key[2]} {name[:-7]}: failed after")
                continue
            if a[name] < value - 1e-9 * abs(value):
                print(f"  {key[1]}/{key[2]} {name[:-7]}: {value:.10g} -> {a[name]:.10g}")


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--compare":
        compare(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 2:
        show(sys.argv[1:])
    else:
        sys.exit(__doc__)
