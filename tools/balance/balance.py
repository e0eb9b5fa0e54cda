#!/usr/bin/env python3
"""balance: sweeps headless battles with td-sim and writes what the content's curve looks like.

    tools/balance/balance.py [--td-sim PATH] [--resources DIR] [--out FOLDER] [--jobs N] [--seeds N]
                             [--stages LIST] [--levels 1,6,12] [--decks start,mixed,good]
                             [--kinds] [--kind-level L] [--kind-stages LIST]
                             [--infinity] [--infinity-level L]

It runs every (stage, deck, info level, seed) of the sweep as one td-sim process, at most
--jobs at a time (default: the machine's cores, at most 6), and writes into a new folder
(--out, or balance-<UTC time> in the working folder; its name is printed):

    runs.csv      one line per battle: what was asked and what td-sim answered
    stages.csv    clear rate and mean stars per stage band, deck and info level
    kinds.csv     with --kinds: stages cleared by a deck built around each kind, against the mean
    infinity.csv  with --infinity: game seconds an infinity run lasted per deck and seed
    pvp.csv       with --pvp: a greedy-against-greedy match per PvP rank (its table R-1, the starting
                  deck at an info level rising with the rank): length, kills of both sides, desyncs
    balance.png   the plot: clear rate and stars by stage band and info level; clear share by kind

A stage LIST is a comma list of stages or ranges with a step: "1-30:10,40-80:20,400,1000".
A stage band is the stage's hundred ("1-100", "101-200", ...), with stages 1-30 a band of their
own, since the curve asks for them separately.
"""
import argparse
import csv
import datetime
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The decks of the curve (turret kinds 1..63). "start" is a new player's deck; "mixed" holds
# kinds of every grade; "good" the strongest of the top grades working together.
DECKS = {
    "start": [1, 2, 3, 4, 5],
    "mixed": [3, 9, 22, 37, 53],
    "good": [48, 51, 55, 59, 62],
}
# The deck built around a kind: the kind and four plain shooters of the starting deck. A deck
# holds a kind once, so this is the starting deck with the kind swapped in; support kinds are
# measured among shooters that way too.
PARTNERS = [1, 2, 3, 5, 4]


def parse_stages(text):
    out = []
    for part in text.split(","):
        part = part.strip()
        if not part:
            continue
        step = 1
        if ":" in part:
            part, s = part.split(":")
            step = int(s)
        if "-" in part:
            a, b = (int(x) for x in part.split("-"))
        else:
            a = b = int(part)
        if not (1 <= a <= b <= 1000) or step < 1:
            raise SystemExit("balance: bad stage range %r" % part)
        out += list(range(a, b + 1, step))
        if out[-1] != b:
            out.append(b)
    return sorted(set(out))


def band(stage):
    if stage <= 30:
        return "1-30"
    lo = (stage - 1) // 100 * 100 + 1
    return "%d-%d" % (max(31, lo), lo + 99)


def band_key(name):
    return int(name.split("-")[0])


def kind_deck(kind):
    return [kind] + [k for k in PARTNERS if k != kind][:4]


def run(td_sim, job, resources):
    args = [td_sim, "--json", "--bot", "greedy", "--seed", str(job["seed"]), "--info-level", str(job["level"]),
            "--deck", ",".join(str(k) for k in job["deck"])]
    if resources:
        args += ["--resources", resources]
    if job["mode"] == "infinity":
        args += ["--mode", "infinity"]
    elif job["mode"] == "pvp":
        args += ["--mode", "pvp", "--vs", "greedy", "--table", job["stage"]]
    else:
        args += ["--mode", "stage", "--stage", str(job["stage"])]
    try:
        p = subprocess.run(args, capture_output=True, text=True, timeout=600)
        line = p.stdout.strip().splitlines()[-1] if p.stdout.strip() else ""
        r = json.loads(line) if line else {}
    except (subprocess.TimeoutExpired, json.JSONDecodeError, OSError) as e:
        r = {"result": "error", "ended": str(e)[:60]}
    if not r:
        r = {"result": "error", "ended": "no output"}
    out = dict(job)
    out["deck"] = " ".join(str(k) for k in job["deck"])
    for k in ("result", "ended", "stars", "lives", "kills", "leaks", "game_seconds", "wall_ms", "opponent_kills",
              "desyncs"):
        out[k] = r.get(k, "")
    return out


def sweep(td_sim, jobs, workers, resources):
    done = []
    with ThreadPoolExecutor(max_workers=workers) as pool:
        futures = [pool.submit(run, td_sim, j, resources) for j in jobs]
        for i, f in enumerate(futures):
            done.append(f.result())
            if (i + 1) % 20 == 0 or i + 1 == len(futures):
                print("balance: %d of %d battles" % (i + 1, len(futures)), file=sys.stderr, flush=True)
    return done


def write_csv(path, rows, fields):
    with open(path, "w", newline="", encoding="utf-8") as f:
        w = csv.DictWriter(f, fieldnames=fields, extrasaction="ignore")
        w.writeheader()
        for r in rows:
            w.writerow(r)


def stage_table(runs):
    groups = {}
    for r in runs:
        if r["mode"] != "stage" or r["purpose"] != "curve":
            continue
        groups.setdefault((r["deck_name"], r["level"], band(r["stage"])), []).append(r)
    rows = []
    for (deck, level, b), rs in sorted(groups.items(), key=lambda x: (x[0][0], x[0][1], band_key(x[0][2]))):
        clears = [r for r in rs if r["result"] == "clear"]
        rows.append({
            "deck": deck, "level": level, "band": b, "battles": len(rs),
            "clear_rate": round(len(clears) / len(rs), 3),
            "mean_stars": round(sum(int(r["stars"] or 0) for r in rs) / len(rs), 2),
            "stages_failed": " ".join(str(r["stage"]) for r in rs if r["result"] != "clear"),
        })
    return rows


def kind_table(runs):
    per = {}
    for r in runs:
        if r["purpose"] != "kind":
            continue
        per.setdefault(r["kind"], []).append(r)
    if not per:
        return []
    score = {k: sum(1 for r in rs if r["result"] == "clear") / len(rs) for k, rs in per.items()}
    mean = sum(score.values()) / len(score)
    rows = []
    for k in sorted(score):
        ratio = score[k] / mean if mean > 0 else 0
        rows.append({"kind": k, "deck": per[k][0]["deck"], "battles": len(per[k]), "clear_share": round(score[k], 3),
                     "vs_mean": round(ratio, 2),
                     "verdict": "dead" if ratio < 0.5 else ("dominant" if ratio > 2 else "")})
    return rows


def infinity_table(runs):
    rows = []
    for r in runs:
        if r["mode"] == "infinity":
            rows.append({"deck": r["deck_name"], "level": r["level"], "seed": r["seed"],
                         "game_seconds": r["game_seconds"], "minutes": round(float(r["game_seconds"] or 0) / 60, 1),
                         "kills": r["kills"], "ended": r["ended"]})
    return rows


def pvp_table(runs):
    rows = []
    for r in runs:
        if r["mode"] == "pvp":
            rows.append({"table": r["stage"], "level": r["level"], "seed": r["seed"], "result": r["result"],
                         "game_seconds": r["game_seconds"], "kills": r["kills"],
                         "opponent_kills": r["opponent_kills"], "desyncs": r["desyncs"]})
    return rows


def plot(path, stages, kinds):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("balance: python3-matplotlib is missing (scripts/setup installs it); no plot", file=sys.stderr)
        return False
    panels = 3 if kinds else 2
    fig, axes = plt.subplots(panels, 1, figsize=(11, 4 * panels))
    series = {}
    for r in stages:
        series.setdefault((r["deck"], r["level"]), []).append(r)
    bands = sorted({r["band"] for r in stages}, key=band_key)
    x = {b: i for i, b in enumerate(bands)}
    for (deck, level), rs in sorted(series.items()):
        label = "%s deck, info %s" % (deck, level)
        axes[0].plot([x[r["band"]] for r in rs], [r["clear_rate"] for r in rs], marker="o", label=label)
        axes[1].plot([x[r["band"]] for r in rs], [r["mean_stars"] for r in rs], marker="o", label=label)
    for ax, title, top in ((axes[0], "clear rate by stage band", 1.05), (axes[1], "mean stars by stage band", 3.1)):
        ax.set_title(title)
        ax.set_xticks(range(len(bands)))
        ax.set_xticklabels(bands, rotation=30)
        ax.set_ylim(0, top)
        ax.grid(alpha=0.3)
        ax.legend(fontsize=8)
    if kinds:
        ax = axes[2]
        colours = ["#c33" if k["verdict"] == "dead" else "#36c" if k["verdict"] == "dominant" else "#888" for k in kinds]
        ax.bar([str(k["kind"]) for k in kinds], [k["vs_mean"] for k in kinds], color=colours)
        ax.axhline(0.5, color="#c33", lw=0.8)
        ax.axhline(2.0, color="#36c", lw=0.8)
        ax.set_title("stages cleared by a deck built around each kind, against the mean (red: under half)")
        ax.tick_params(axis="x", labelsize=6)
    fig.tight_layout()
    fig.savefig(path, dpi=80)
    plt.close(fig)
    return True


def main(argv):
    ap = argparse.ArgumentParser(description="Sweeps td-sim battles and writes the balance tables and plot.")
    ap.add_argument("--td-sim", default=os.path.join(ROOT, "build", "bin", "td-sim"))
    ap.add_argument("--out", default="")
    ap.add_argument("--resources", default="", help="a resource folder for td-sim (default: its own)")
    ap.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    ap.add_argument("--seeds", type=int, default=2)
    ap.add_argument("--stages", default="1-30:10,40-80:20,100-1000:100")
    ap.add_argument("--levels", default="1,6,12")
    ap.add_argument("--decks", default="start,mixed,good")
    ap.add_argument("--kinds", action="store_true", help="also a deck built around every kind")
    ap.add_argument("--kind-level", type=int, default=6)
    ap.add_argument("--kind-stages", default="100-700:100")
    ap.add_argument("--infinity", action="store_true")
    ap.add_argument("--infinity-level", type=int, default=6)
    ap.add_argument("--pvp", action="store_true", help="also a match per PvP rank (table R-1), greedy against greedy")
    a = ap.parse_args(argv)
    if not os.access(a.td_sim, os.X_OK):
        print("balance: td-sim not found at %s (give --td-sim)" % a.td_sim, file=sys.stderr)
        return 2
    if a.jobs < 1:
        print("balance: --jobs is at least 1", file=sys.stderr)
        return 2
    try:
        levels = [int(x) for x in a.levels.split(",") if x]
        decks = [d for d in a.decks.split(",") if d]
        stages = parse_stages(a.stages)
    except ValueError:
        print("balance: --levels is a comma list of numbers", file=sys.stderr)
        return 2
    for d in decks:
        if d not in DECKS:
            print("balance: unknown deck %r (one of %s)" % (d, ", ".join(DECKS)), file=sys.stderr)
            return 2
    if any(not 1 <= lv <= 12 for lv in levels + [a.kind_level, a.infinity_level]):
        print("balance: info levels are 1..12", file=sys.stderr)
        return 2

    jobs = []
    for d in decks:
        for lv in levels:
            for s in stages:
                for seed in range(1, a.seeds + 1):
                    jobs.append({"purpose": "curve", "mode": "stage", "stage": s, "deck_name": d, "deck": DECKS[d],
                                 "level": lv, "seed": seed, "kind": ""})
    if a.kinds:
        for k in range(1, 64):
            for s in parse_stages(a.kind_stages):
                jobs.append({"purpose": "kind", "mode": "stage", "stage": s, "deck_name": "kind %d" % k,
                             "deck": kind_deck(k), "level": a.kind_level, "seed": 1, "kind": k})
    if a.infinity:
        for seed in range(1, a.seeds + 1):
            jobs.append({"purpose": "infinity", "mode": "infinity", "stage": "", "deck_name": "good",
                         "deck": DECKS["good"], "level": a.infinity_level, "seed": seed, "kind": ""})

    if a.pvp:
        for rank in range(1, 21):
            for seed in range(1, a.seeds + 1):
                jobs.append({"purpose": "pvp", "mode": "pvp", "stage": "%d-1" % rank, "deck_name": "start",
                             "deck": DECKS["start"], "level": min(12, 1 + (rank - 1) * 11 // 19), "seed": seed,
                             "kind": ""})

    out = a.out or "balance-" + datetime.datetime.now(datetime.timezone.utc).strftime("%Y%m%d-%H%M%S")
    os.makedirs(out, exist_ok=True)
    print("balance: %d battles, %d at a time, into %s" % (len(jobs), a.jobs, out), file=sys.stderr, flush=True)
    runs = sweep(a.td_sim, jobs, a.jobs, a.resources)
    write_csv(os.path.join(out, "runs.csv"), runs,
              ["purpose", "mode", "stage", "deck_name", "deck", "level", "seed", "kind", "result", "ended", "stars",
               "lives", "kills", "leaks", "game_seconds", "wall_ms", "opponent_kills", "desyncs"])
    st = stage_table(runs)
    write_csv(os.path.join(out, "stages.csv"), st,
              ["deck", "level", "band", "battles", "clear_rate", "mean_stars", "stages_failed"])
    kt = kind_table(runs)
    if kt:
        write_csv(os.path.join(out, "kinds.csv"), kt, ["kind", "deck", "battles", "clear_share", "vs_mean", "verdict"])
    it = infinity_table(runs)
    if it:
        write_csv(os.path.join(out, "infinity.csv"), it, ["deck", "level", "seed", "game_seconds", "minutes", "kills",
                                                          "ended"])
    pt = pvp_table(runs)
    if pt:
        write_csv(os.path.join(out, "pvp.csv"), pt, ["table", "level", "seed", "result", "game_seconds", "kills",
                                                     "opponent_kills", "desyncs"])
    plotted = plot(os.path.join(out, "balance.png"), st, kt)
    errors = sum(1 for r in runs if r["result"] == "error")
    for r in st:
        print("%-6s info %2s  %-9s clear %5.2f  stars %4.2f  failed: %s" % (
            r["deck"], r["level"], r["band"], r["clear_rate"], r["mean_stars"], r["stages_failed"]))
    for r in it:
        print("infinity %s info %s seed %s: %s min (%s)" % (r["deck"], r["level"], r["seed"], r["minutes"], r["ended"]))
    print(out)
    if errors:
        print("balance: %d battles gave no answer" % errors, file=sys.stderr)
        return 1
    return 0 if plotted else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
