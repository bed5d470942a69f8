#!/usr/bin/env python3
"""Runs every test program of a build as one process, repeated and shuffled,
on pairs of cores shared with stress-ng, and reports the tests that failed.

Called by scripts/stress after the build; reads the programs, their working
folders, environment and labels from ctest's own test list, so a program
registered with ctest is stressed without being named here.
"""

import argparse
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OWN_DISPLAY = ROOT / "tests/support/gui/own_display.sh"

# What in a test program's sources (or in the classes it tests) starts a
# thread, a process or a server of its own.
THREADED = re.compile(
    r"std::thread|std::jthread|std::async|pthread_create|\bfork\(|posix_spawn|popen\(|"
    r"FrameServer|SingleInstance|PrintServer|wxExecute")


class Program:
    def __init__(self, exe, folder, env, window, timeout):
        self.exe = exe
        self.folder = folder
        self.env = env
        self.window = window
        self.timeout = timeout  # the sum of its entries' limits, for one run
        self.repeat = 1
        self.cost = 0.0
        self.name = Path(exe).name

    def threaded(self):
        """Whether the program's sources start threads, processes or servers."""
        try:
            source = ROOT / Path(self.folder).relative_to(self.build_root)
        except ValueError:
            return False
        for path in list(source.glob("*.cpp")) + list(source.glob("*.h")):
            if THREADED.search(path.read_text(errors="replace")):
                return True
        return False


def test_list(build):
    text = subprocess.run(["ctest", "--test-dir", str(build), "--show-only=json-v1"],
                          check=True, capture_output=True, text=True).stdout
    return json.loads(text)["tests"]


def programs_of(build, tests):
    """The GoogleTest programs among ctest's entries, and the other entries."""
    programs = {}
    others = []
    bin_folder = str(build / "bin") + "/"
    for t in tests:
        props = {p["name"]: p["value"] for p in t.get("properties", [])}
        command = t.get("command") or []
        exe = next((c for c in command if c.startswith(bin_folder)), None)
        if exe is None or "--gtest_filter" not in " ".join(command):
            others.append((t["name"], props))
            continue
        p = programs.get(exe)
        if p is None:
            env = dict(e.split("=", 1) for e in props.get("ENVIRONMENT", []))
            p = Program(exe, props.get("WORKING_DIRECTORY", str(build)), env,
                        "gui" in props.get("LABELS", []), 0)
            p.build_root = build
            programs[exe] = p
        p.timeout += float(props.get("TIMEOUT", 120))
    # ctest's measured times, when a run left them: the longest go first.
    cost_file = build / "Testing/Temporary/CTestCostData.txt"
    if cost_file.exists():
        names = {}
        for t in tests:
            for c in t.get("command") or []:
                if c in programs:
                    names[t["name"]] = programs[c]
        for line in cost_file.read_text().splitlines():
            parts = line.rsplit(" ", 2)
            if len(parts) == 3 and parts[0] in names:
                try:
                    names[parts[0]].cost += float(parts[2])
                except ValueError:
                    pass
    return list(programs.values()), others


def lanes_of(cpus, wanted):
    """Pairs of this process's cores, at most `wanted` of them."""
    cpus = sorted(cpus)
    pairs = [cpus[i:i + 2] for i in range(0, len(cpus) - 1, 2)] or [cpus]
    return pairs[:max(1, wanted)]


FAILED = re.compile(r"^\[  FAILED  \] (\S+) \(")
RUN = re.compile(r"^\[ RUN      \] (\S+)")


def failures(log_text):
    """Each failed test with its messages, from GoogleTest's output."""
    found = []
    current = None
    lines = []
    for line in log_text.splitlines():
        m = RUN.match(line)
        if m:
            current, lines = m.group(1), []
            continue
        m = FAILED.match(line)
        if m and current == m.group(1):
            found.append((current, "\n".join(lines)))
            current = None
            continue
        if current is not None:
            lines.append(line)
    return found


class Outcome:
    def __init__(self, what, command, status, seconds, log, found, note=""):
        self.what = what
        self.command = command
        self.status = status
        self.seconds = seconds
        self.log = log
        self.found = found
        self.note = note


def run_one(args, lane, command, folder, env, limit, log_path):
    """Runs `command` on the lane's cores; its status (None: over its limit)."""
    full = ["taskset", "-c", ",".join(map(str, lane))] + command
    with open(log_path, "w") as log:
        proc = subprocess.Popen(full, cwd=folder, env=env, stdout=log, stderr=subprocess.STDOUT,
                                start_new_session=True)
        try:
            return proc.wait(timeout=limit)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, 9)
            proc.wait()
            return None


def run_program(args, lane, p, logs):
    env = dict(os.environ)
    env.update(p.env)
    command = [p.exe, f"--gtest_repeat={p.repeat}", "--gtest_shuffle"]
    if args.seed is not None:
        command.append(f"--gtest_random_seed={args.seed}")
    if args.filter:
        command.append(f"--gtest_filter={args.filter}")
    if p.window:
        command = ["bash", str(OWN_DISPLAY)] + command
    log_path = logs / f"{p.name}.log"
    start = time.monotonic()
    status = run_one(args, lane, command, p.folder, env, p.timeout * p.repeat * args.limit_scale, log_path)
    seconds = time.monotonic() - start
    text = log_path.read_text(errors="replace")
    found = failures(text)
    seed = re.search(r"Randomizing tests' orders with a seed of (\d+)", text)
    note = f"seed {seed.group(1)}" if seed else ""
    if status is None:
        note += f"; ended after its limit of {p.timeout * p.repeat * args.limit_scale:.0f} s"
    return Outcome(p.name, command, status, seconds, log_path, found, note)


def run_entry(args, lane, name, logs):
    command = ["ctest", "--test-dir", str(args.build), "-R", "^" + re.escape(name) + "$",
               "--output-on-failure"]
    log_path = logs / (re.sub(r"[^A-Za-z0-9_.-]", "_", name) + ".log")
    start = time.monotonic()
    status = run_one(args, lane, command, str(args.build), dict(os.environ), 3600, log_path)
    text = log_path.read_text(errors="replace")
    found = [] if status == 0 else [(name, text[-4000:])]
    return Outcome(name, command, status, time.monotonic() - start, log_path, found)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--build", type=Path, required=True, help="the build folder")
    ap.add_argument("--threaded", type=int, default=20, help="repeats of threaded programs (20)")
    ap.add_argument("--window", type=int, default=3, help="repeats of window programs (3)")
    ap.add_argument("--other", type=int, default=1, help="repeats of the rest (1)")
    ap.add_argument("--lanes", type=int, default=0,
                    help="pairs of cores used side by side (default: every pair this process has)")
    ap.add_argument("--stressors", type=int, default=8, help="stress-ng --cpu workers on each lane (8)")
    ap.add_argument("--only", default="", help="only the programs whose name matches this pattern")
    ap.add_argument("--filter", default="", help="GoogleTest's filter, to repeat some tests alone")
    ap.add_argument("--seed", type=int, help="GoogleTest's shuffle seed (default: a new one a run)")
    ap.add_argument("--limit-scale", type=float, default=1.0,
                    help="times the sum of a program's ctest limits a run may take (1)")
    args = ap.parse_args()
    args.build = args.build.resolve()

    programs, others = programs_of(args.build, test_list(args.build))
    only = re.compile(args.only) if args.only else None
    programs = [p for p in programs if only is None or only.search(p.name)]
    for p in programs:
        p.repeat = args.window if p.window else args.threaded if p.threaded() else args.other
    # The last run's time of each program (one repeat), where this build has
    # one: the longest go first, so that the lanes end together.
    times_file = args.build / "stress-times.json"
    times = json.loads(times_file.read_text()) if times_file.exists() else {}
    for p in programs:
        p.cost = times.get(p.name, p.cost)
    jobs = [("program", p) for p in sorted(programs, key=lambda p: -p.cost * p.repeat)]
    jobs += [("entry", name) for name, _ in others if only is None or only.search(name)]

    lanes = lanes_of(os.sched_getaffinity(0), args.lanes or len(os.sched_getaffinity(0)) // 2)
    logs = Path(tempfile.mkdtemp(prefix="orv-stress-", dir=args.build))
    print(f"{len(jobs)} runs on {len(lanes)} lane(s) {lanes}, each beside stress-ng --cpu "
          f"{args.stressors}; logs in {logs}", flush=True)
    for kind, p in jobs:
        if kind == "program":
            print(f"  {p.name}: x{p.repeat}{' (window)' if p.window else ''}", flush=True)

    stressors = [subprocess.Popen(["stress-ng", "--cpu", str(args.stressors), "--taskset",
                                   ",".join(map(str, lane)), "--quiet"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  start_new_session=True) for lane in lanes]
    outcomes = []
    lock = threading.Lock()
    queue = list(jobs)

    def worker(lane):
        while True:
            with lock:
                if not queue:
                    return
                kind, job = queue.pop(0)
            o = run_program(args, lane, job, logs) if kind == "program" else run_entry(args, lane, job, logs)
            with lock:
                outcomes.append(o)
                state = "passed" if o.status == 0 else "FAILED"
                print(f"{state}: {o.what} in {o.seconds:.0f} s on cores {lane} {o.note}", flush=True)

    start = time.monotonic()
    try:
        threads = [threading.Thread(target=worker, args=(lane,)) for lane in lanes]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
    finally:
        for s in stressors:
            try:
                os.killpg(s.pid, 15)
            except ProcessLookupError:
                pass
            s.wait()

    for o, p in ((o, p) for o in outcomes for p in programs if o.what == p.name):
        times[p.name] = o.seconds / p.repeat
    times_file.write_text(json.dumps(times, indent=1, sort_keys=True))

    bad = [o for o in outcomes if o.status != 0]
    print(f"\n{len(outcomes)} runs in {time.monotonic() - start:.0f} s; {len(bad)} failed")
    for o in bad:
        print(f"\n=== {o.what}: exit {o.status} {o.note}\n    {shlex.join(o.command)}\n    log: {o.log}")
        if not o.found:
            print("    no failed test named; the end of its log:")
            print("\n".join(o.log.read_text(errors="replace").splitlines()[-40:]))
        seen = set()
        for test, message in o.found:
            if (test, message) in seen:
                continue
            seen.add((test, message))
            print(f"--- {test}\n{message}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
