#!/usr/bin/env python3
"""The checked-in layouts and keyed messages are what the generators write: both generators run into a copy of
resources/, and every file of the copy must still equal the checked-in one (a hand edit of a generated file
would be lost at the next run)."""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

source = sys.argv[1]
resources = os.path.join(source, "resources")
with tempfile.TemporaryDirectory() as tmp:
    copy = os.path.join(tmp, "resources")
    shutil.copytree(resources, copy)
    env = dict(os.environ, TD_LAYOUT_ROOT=copy)
    for script in ("make_battle_layouts.py", "make_lobby_layouts.py"):
        subprocess.run([sys.executable, os.path.join(source, "tools", "content", script)], env=env, check=True,
                       stdout=subprocess.DEVNULL, timeout=120)
    changed = []
    for dirpath, _, files in os.walk(copy):
        for f in files:
            rel = os.path.relpath(os.path.join(dirpath, f), copy)
            old = os.path.join(resources, rel)
            if not os.path.exists(old) or not filecmp.cmp(old, os.path.join(copy, rel), shallow=False):
                changed.append(rel)
    if changed:
        print("generated files differ from the checked-in ones:", *sorted(changed), sep="\n  ")
        sys.exit(1)
print("every layout is what its generator writes")
