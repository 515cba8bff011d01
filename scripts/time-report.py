#!/usr/bin/env python3
"""Where a build's time went: the slowest build steps (from Ninja's log) and the slowest tests
(from CTest's record of the last run), with the totals that set the wall time on this machine.

Usage: time-report.py BUILD_DIR [BUILD_DIR...] [--top N] [--markdown]

CI prints it after each stage; docs/build-times.md is its --markdown output for a run on a fresh
machine, so that growth shows against it.
"""
import argparse
import os
import subprocess
import sys


def current_outputs(build_dir):
    """The outputs the build files name now (Ninja's log keeps steps of earlier layouts), or None."""
    try:
        listed = subprocess.run(["ninja", "-C", build_dir, "-t", "targets", "all"], check=True,
                                capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    return {line.rsplit(":", 1)[0] for line in listed.splitlines()}


def build_steps(build_dir):
    """(seconds, output) per build step of the last build; a step with several outputs once."""
    path = os.path.join(build_dir, ".ninja_log")
    if not os.path.exists(path):
        return []
    latest = {}
    with open(path) as log:
        for line in log:
            if line.startswith("#"):
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 5:
                continue
            start, end, _, output, command_hash = parts
            latest[output] = (int(start), int(end), command_hash)
    wanted = current_outputs(build_dir)
    steps = {}
    for output, (start, end, command_hash) in latest.items():
        if wanted is not None and output not in wanted:
            continue
        key = (start, end, command_hash)
        # one step's outputs share its times and command: keep the shortest name, in the build tree
        if key not in steps or (not output.startswith("/") and len(output) < len(steps[key])):
            steps[key] = output
    return sorted(((end - start) / 1000.0, output) for (start, end, _), output in steps.items())[::-1]


def tests(build_dir):
    """(seconds, name) per test of the last CTest run (CTest's own record of each test's time)."""
    path = os.path.join(build_dir, "Testing", "Temporary", "CTestCostData.txt")
    if not os.path.exists(path):
        return []
    found = []
    with open(path) as record:
        for line in record:
            if line.startswith("---"):
                break
            parts = line.split()
            if len(parts) == 3:
                found.append((float(parts[2]), parts[0]))
    return sorted(found)[::-1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--top", type=int, default=10)
    parser.add_argument("--markdown", action="store_true")
    args = parser.parse_args()
    out = []
    for build_dir in args.builds:
        steps, runs = build_steps(build_dir), tests(build_dir)
        name = os.path.basename(os.path.normpath(build_dir))
        step_total, test_total = sum(s for s, _ in steps), sum(s for s, _ in runs)
        cores = os.cpu_count() or 1
        if args.markdown:
            out.append(f"## {name}\n")
            out.append(f"{len(steps)} build steps, {step_total:.0f} s of work "
                       f"({step_total / cores / 60:.1f} min on {cores} cores); "
                       f"{len(runs)} tests, {test_total:.0f} s of test time.\n")
            out.append("| slowest build steps | s |\n|---|---:|")
            out += [f"| `{o}` | {s:.1f} |" for s, o in steps[:args.top]]
            out.append("\n| slowest tests | s |\n|---|---:|")
            out += [f"| `{t}` | {s:.1f} |" for s, t in runs[:args.top]]
            out.append("")
        else:
            out.append(f"== {name}: {len(steps)} build steps, {step_total:.0f} s of work "
                       f"({step_total / cores / 60:.1f} min on {cores} cores); "
                       f"{len(runs)} tests, {test_total:.0f} s of test time")
            out.append(f"   slowest build steps:")
            out += [f"   {s:7.1f} s  {o}" for s, o in steps[:args.top]]
            out.append(f"   slowest tests:")
            out += [f"   {s:7.1f} s  {t}" for s, t in runs[:args.top]]
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
