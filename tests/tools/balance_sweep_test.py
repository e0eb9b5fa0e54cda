#!/usr/bin/env python3
"""A short sweep of tools/balance: it names and fills its folder, the tables hold one line per
battle or group, the plot is a PNG, and bad arguments are refused."""
import csv
import os
import shutil
import subprocess
import sys
import tempfile

tool, td_sim = sys.argv[1], sys.argv[2]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


tmp = tempfile.mkdtemp(prefix="balance-test-")
try:
    out = os.path.join(tmp, "sweep")
    p = subprocess.run([sys.executable, tool, "--td-sim", td_sim, "--out", out, "--jobs", "2", "--seeds", "1",
                        "--stages", "1,2", "--levels", "1", "--decks", "start"], capture_output=True, text=True,
                       timeout=280)
    check(p.returncode == 0, "the sweep succeeds: " + p.stderr[-400:])
    check(p.stdout.strip().splitlines()[-1:] == [out], "the last line names the folder")
    with open(os.path.join(out, "runs.csv"), newline="") as f:
        runs = list(csv.DictReader(f))
    check(len(runs) == 2, "one line per battle")
    check(all(r["result"] in ("clear", "fail") for r in runs), "every battle answered")
    check(any(r["stage"] == "1" and r["result"] == "clear" for r in runs), "the starting deck clears stage 1")
    with open(os.path.join(out, "stages.csv"), newline="") as f:
        stages = list(csv.DictReader(f))
    check([(s["band"], s["battles"]) for s in stages] == [("1-30", "2")], "stages 1 and 2 are one band of two")
    with open(os.path.join(out, "balance.png"), "rb") as f:
        check(f.read(8) == b"\x89PNG\r\n\x1a\n", "the plot is a PNG")

    # Without --out it makes a folder of its own name in the working folder.
    p = subprocess.run([sys.executable, tool, "--td-sim", td_sim, "--jobs", "1", "--seeds", "1", "--stages", "1",
                        "--levels", "1", "--decks", "start"], capture_output=True, text=True, timeout=280, cwd=tmp)
    named = p.stdout.strip().splitlines()[-1] if p.stdout.strip() else ""
    check(named.startswith("balance-") and os.path.isfile(os.path.join(tmp, named, "runs.csv")),
          "a folder named balance-<time> with its tables")

    for bad in (["--stages", "0-5"], ["--levels", "13"], ["--decks", "nope"], ["--jobs", "0"],
                ["--td-sim", os.path.join(tmp, "missing")]):
        args = [sys.executable, tool, "--td-sim", td_sim, "--out", os.path.join(tmp, "bad")] + bad
        p = subprocess.run(args, capture_output=True, text=True, timeout=60)
        check(p.returncode != 0 and p.stderr.strip(), "refused with a reason: %s" % bad)
finally:
    shutil.rmtree(tmp, ignore_errors=True)

for f in failures:
    print("FAILED:", f)
sys.exit(1 if failures else 0)
