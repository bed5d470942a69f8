#!/usr/bin/python3
"""The worst case per family over bench_grid's JSON output.

    grid_summary.py grid.json [more.json ...]
    grid_summary.py --compare before.json after.json
    grid_summary.py --growth grid.json [more.json ...]

Prints, per size, the largest counted passes and log passes of each
family's fit over the samples (with the sample that gave each), and the
whole pipeline's log passes: the worst per law and how many samples are over
the limits (500 log passes at 10^5, 800 at 10^6). A sample run in several
files counts with the median of its runs (each counter apart). With
--compare, the two runs' worst cases side by side, and every fit whose
log-likelihood fell between them by more than 1e-9 relative. With --growth,
the Growth/ registrations: seconds of the pipeline and of each family's fit
at each size and the ratio from one size to the next (10 where the time is
linear in the number of values).
"""
import json
import re
import statistics
import sys

LIMITS = {100000: 500, 1000000: 800}


def runs(paths, prefix=""):
    """{(kind, sample, n): [counters of each run]} over the files."""
    rows = {}
    pattern = re.compile(prefix + r"(Pipeline|Fits)/(.+)/(\d+)(/iterations:\d+)?$")
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            m = pattern.match(b["name"])
            if not m or b.get("error_occurred"):
                continue
            rows.setdefault((m.group(1), m.group(2), int(m.group(3))), []).append(b)
    return rows


def load(paths, prefix=""):
    """{(kind, sample, n): counters}, each counter the median of its runs."""
    rows = {}
    for key, bs in runs(paths, prefix).items():
        merged = dict(bs[0])
        for name, value in bs[0].items():
            values = [b[name] for b in bs if isinstance(b.get(name), (int, float))]
            if isinstance(value, (int, float)) and len(values) == len(bs):
                merged[name] = statistics.median(values)
        rows[key] = merged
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


def pipelines_by_law(rows, n):
    """Per law: (worst log passes, its sample, samples over the limit, samples)."""
    laws = {}
    for (kind, sample, size), b in rows.items():
        if kind != "Pipeline" or size != n:
            continue
        law = sample.split("/")[0]
        v = b.get("log_passes", 0.0)
        w, ws, over, count = laws.get(law, (-1, "", 0, 0))
        if v > w:
            w, ws = v, sample
        laws[law] = (w, ws, over + (v > LIMITS.get(n, float("inf"))), count + 1)
    return laws


def show(paths):
    rows = load(paths)
    fits, pipes = worst(rows)
    for n in sorted(set(fits) | set(pipes)):
        print(f"n = {n}")
        if n in pipes:
            print(f"  whole pipeline: {pipes[n][0]:.0f} log passes ({pipes[n][1]})")
            for law, (w, ws, over, count) in sorted(pipelines_by_law(rows, n).items()):
                print(f"    {law:12s} worst {w:6.0f} ({ws}); over {LIMITS.get(n, 0)}: {over} of {count}")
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


def growth(paths):
    rows = load(paths, "Growth/")
    samples = sorted({(kind, sample) for kind, sample, _ in rows})
    for kind, sample in samples:
        sizes = sorted(n for k, s, n in rows if (k, s) == (kind, sample))
        series = {}
        for n in sizes:
            b = rows[(kind, sample, n)]
            unit = b.get("log_pass_s", float("nan"))
            if kind == "Pipeline":
                series.setdefault("pipeline", {})[n] = b.get("log_passes", float("nan")) * unit
                continue
            for name, value in b.items():
                if name.endswith("_logp"):
                    series.setdefault(name[: -len("_logp")], {})[n] = value * unit
        print(f"{kind} {sample}: seconds at " + ", ".join(f"{n:g}" for n in sizes) +
              "; ratios from one size to the next")
        for name, by_n in sorted(series.items()):
            seconds = [by_n.get(n, float("nan")) for n in sizes]
            ratios = [b / a if a > 0 else float("nan") for a, b in zip(seconds, seconds[1:])]
            print(f"  {name:16s} " + " ".join(f"{t:9.3f}" for t in seconds) + "   x " +
                  " ".join(f"{r:6.1f}" for r in ratios))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--compare":
        compare(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 3 and sys.argv[1] == "--growth":
        growth(sys.argv[2:])
    elif len(sys.argv) >= 2:
        show(sys.argv[1:])
    else:
        sys.exit(__doc__)
