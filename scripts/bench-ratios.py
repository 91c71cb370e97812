#!/usr/bin/env python3
"""Runs the benchmarks that set a cost against its floor several times, each
run a process of its own, and prints min / median / max of every ratio beside
its limit. Exits with 1 when a median is above its limit.

  scripts/bench-ratios.py [BUILD_DIR] [--runs N] [--filter REGEX] [--report]

With --report a missed limit is shown but does not fail (a crash still does).

A run alone says little on a busy machine; the median of several does. (The
benchmark library cannot repeat a benchmark that ended with an error within
one process, so each repetition is a process.)
"""
import argparse
import json
import re
import statistics
import subprocess
import sys
from pathlib import Path

ERROR = re.compile(r"ratio ([0-9.]+) above ([0-9.]+)")


def one_run(program, pattern):
    """{name: (ratio, limit, label)} of one run of the benchmark program."""
    output = subprocess.run(
        [program, "--benchmark_format=json", "--benchmark_filter=" + pattern],
        check=True, capture_output=True, text=True).stdout
    ratios = {}
    for bench in json.loads(output)["benchmarks"]:
        found = ERROR.search(bench.get("error_message", ""))
        if found:
            ratios[bench["name"]] = (float(found[1]), float(found[2]), bench.get("label", ""))
        elif "ratio" in bench and "max_ratio" in bench:
            ratios[bench["name"]] = (bench["ratio"], bench["max_ratio"], bench.get("label", ""))
    return ratios


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--filter", default=".")
    parser.add_argument("--report", action="store_true")
    args = parser.parse_args()
    program = Path(args.build) / "bin" / "lexoria_bench"

    runs = {}
    pattern = args.filter
    for number in range(args.runs):
        print(f"run {number + 1} of {args.runs}", file=sys.stderr)
        for name, value in one_run(str(program), pattern).items():
            runs.setdefault(name, []).append(value)
        # Later runs leave out the benchmarks that set nothing against a floor.
        pattern = "^(" + "|".join(re.escape(name) for name in runs) + ")$"

    missed = 0
    print(f"{'benchmark':60} {'min':>6} {'median':>6} {'max':>6} {'limit':>6}")
    for name, values in runs.items():
        ratios = [ratio for ratio, _, _ in values]
        limit = values[0][1]
        median = statistics.median(ratios)
        verdict = "" if median <= limit else "  MISSED"
        missed += bool(verdict)
        label = f" ({values[0][2]})" if values[0][2] else ""
        print(f"{name + label:60} {min(ratios):6.2f} {median:6.2f} {max(ratios):6.2f} "
              f"{limit:6.2f}{verdict}")
    return 1 if missed and not args.report else 0


if __name__ == "__main__":
    sys.exit(main())
