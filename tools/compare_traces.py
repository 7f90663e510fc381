#!/usr/bin/env python3
"""Compares the traces of two builds byte for byte: each tests/scripts/*.txt that plays the
game's own content (no `# content:` header; restart chains BASE_1, BASE_2, ... on one
preferences file each, as ctest runs them), then `--autoplay` and
`--autoplay --monkey 3 --seed 1 --runs 20`. Standard output, standard error and the exit code
must match; the `pref gateLockedUntil` lines come from the wall clock and are left out.

    python3 tools/compare_traces.py OLD_BUILD NEW_BUILD

Each build folder holds platform/shopalong and its content/. Exits 1 when any run differs.
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPTS = os.path.join(ROOT, "tests", "scripts")


def traced(build, args, prefs=None):
    cmd = [os.path.join(build, "platform", "shopalong"), "--headless", "--trace"] + args
    if prefs:
        cmd += ["--prefs", prefs]
    res = subprocess.run(cmd, capture_output=True, text=True)
    out = [l for l in res.stdout.splitlines() if "gateLockedUntil" not in l]
    return res.returncode, out, res.stderr.replace(prefs or "\0", "PREFS")


def main():
    old, new = sys.argv[1:3]
    folders = {build: tempfile.mkdtemp(prefix="traces-") for build in (old, new)}
    runs = []
    for name in sorted(os.listdir(SCRIPTS)):
        if not name.endswith(".txt") or name == "CMakeLists.txt":
            continue
        text = open(os.path.join(SCRIPTS, name)).read()
        if re.search(r"^# content:", text, re.M):
            continue
        extra = [w for m in re.finditer(r"^# args: (.*)$", text, re.M) for w in m.group(1).split()]
        chain = re.match(r"^(.+)_([0-9]+)\.txt$", name)
        runs.append((name, ["--script", os.path.join(SCRIPTS, name)] + extra,
                     chain.group(1) if chain else name[:-4], bool(chain) and chain.group(2) != "1"))
    runs.append(("--autoplay", ["--autoplay"], None, False))
    runs.append(("--autoplay --monkey 3 --seed 1 --runs 20",
                 ["--autoplay", "--monkey", "3", "--seed", "1", "--runs", "20"], None, False))
    differ = 0
    for label, args, prefs_name, continues in runs:
        results = []
        for build in (old, new):
            prefs = os.path.join(folders[build], prefs_name + ".json") if prefs_name else None
            if prefs and not continues and os.path.exists(prefs):
                os.unlink(prefs)
            results.append(traced(build, args, prefs))
        same = results[0] == results[1]
        differ += not same
        print("%-44s %-9s %6d lines, exit %d" % (label, "same" if same else "DIFFERENT",
                                                 len(results[1][1]), results[1][0]))
    print("%d runs, %d different" % (len(runs), differ))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
