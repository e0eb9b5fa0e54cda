#!/usr/bin/env python3
"""Makes the battle content: the 1000 stage maps and monster schedules, the infinity map and
schedule "1", a PvP map for every name in resources/GameData/PvpMaps.json and a PvP schedule for
every rank (1..20) and variant (1..3).

Run from anywhere: python3 tools/stagegen/make_stages.py [--check]. The output is checked in;
--check only reports whether the files on disk match what the generator makes.

Formats (read by the board):
  map       "lenX,lenY@T|x,y|x,y...@free@P|x,y|x,y..."  section 1 the turret tiles, section 3
            the path from the entrance to the goal; the first item of both lists is a label.
  schedule  head fields, then "key,delay," pairs ending with an empty field; 6 head fields for
            a stage, 4 for infinity, 7 for PvP. Delays are seconds since the previous monster.

Monster keys come from resources/TableSources/MobInfo.csv and only those are used: the four
families 101-200 (walkers), 301-400 (runners), 601-700 (brutes), 901-1000 (bosses, type 4).
"""
import csv
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES = os.path.join(ROOT, "resources")
LEN_X, LEN_Y = 7, 9
STAGES = 1000
DEFAULT_PVP_MAPS = ["1", "2", "3", "4", "5", "6", "7"]


# ---------------------------------------------------------------- the side generator
class TurretRandom:
    """The battle side's seeded generator, exactly as the game computes it (32-bit wrapping
    arithmetic), so the tutorial stage can be laid out for the summons of seed 9."""
    MBIG = 2147483647
    MSEED = 161803398

    @staticmethod
    def _w(v):
        v &= 0xFFFFFFFF
        return v - (1 << 32) if v >= (1 << 31) else v

    def __init__(self, seed):
        w = self._w
        sub = self.MBIG if seed == -(1 << 31) else abs(seed)
        mj = w(self.MSEED - sub)
        t = [0] * 56
        t[55] = mj
        mk = 1
        for i in range(1, 55):
            k = (21 * i) % 55
            t[k] = mk
            mk = w(mj - mk)
            if mk < 0:
                mk = w(mk + self.MBIG)
            mj = t[k]
        for _ in range(4):
            for i in range(1, 56):
                t[i] = w(t[i] - t[1 + (i + 30) % 55])
                if t[i] < 0:
                    t[i] = w(t[i] + self.MBIG)
        self.t, self.a, self.b = t, 0, 21

    def sample(self):
        self.a = 1 if self.a + 1 >= 56 else self.a + 1
        self.b = 1 if self.b + 1 >= 56 else self.b + 1
        r = self._w(self.t[self.a] - self.t[self.b])
        if r == self.MBIG:
            r -= 1
        if r < 0:
            r = self._w(r + self.MBIG)
        self.t[self.a] = r
        return r

    def next(self, lo, hi):
        return lo + int(self.sample() / self.MBIG * (hi - lo))


# ---------------------------------------------------------------- a small content PRNG
class Lcg:
    """The generator's own fixed random numbers (independent of Python's), one stream per file."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self, n):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.s >> 8) % n

    def real(self):
        return self.next(1 << 20) / float(1 << 20)


# ---------------------------------------------------------------- monsters
def read_mob_keys():
    path = os.path.join(RES, "TableSources", "MobInfo.csv")
    keys = {}
    with open(path, newline="", encoding="utf-8") as f:
        rows = [r for r in csv.reader(f) if r and not r[0].startswith("#")]
    head = rows[0]
    ki, ti = head.index("id"), head.index("Type")
    for r in rows[1:]:
        keys[int(r[ki])] = int(r[ti])
    return keys


# ---------------------------------------------------------------- maps
def snake_path(lanes, vertical, start_right):
    """A path of lanes joined at alternate ends. Horizontal lanes are rows, vertical ones columns."""
    cells = []
    forward = not start_right
    span = LEN_Y if vertical else LEN_X
    for i, lane in enumerate(lanes):
        run = list(range(span)) if forward else list(range(span - 1, -1, -1))
        for c in run:
            cells.append((lane, c) if vertical else (c, lane))
        if i + 1 < len(lanes):
            end = run[-1]
            for between in range(lane + 1, lanes[i + 1]):
                cells.append((between, end) if vertical else (end, between))
        forward = not forward
    return cells


def map_text(path, tiles):
    return "%d,%d@T|%s@free@P|%s" % (LEN_X, LEN_Y, "|".join("%d,%d" % c for c in tiles),
                                      "|".join("%d,%d" % c for c in path))


def map_for(rng, tile_share):
    shapes = [
        ([0, 3, 6], False), ([1, 4, 7], False), ([0, 4, 8], False), ([2, 5, 8], False),
        ([0, 3, 6, 8], False), ([0, 3, 6], True), ([1, 5], True), ([0, 2, 4, 6], True),
    ]
    lanes, vertical = shapes[rng.next(len(shapes))]
    path = snake_path(lanes, vertical, rng.next(2) == 1)
    on_path = set(path)
    free = [(x, y) for y in range(LEN_Y) for x in range(LEN_X) if (x, y) not in on_path]
    near = [c for c in free if any((c[0] + dx, c[1] + dy) in on_path for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
    want = max(12, int(len(near) * tile_share))
    while len(near) > want:
        near.pop(rng.next(len(near)))
    return path, near


def stage1_map():
    """Stage 1: the tutorial's layout. With the summon seed 9, two early summons must land on
    tiles (3, 3) and (4, 3) with the same deck slot: the pair the merge tutorial points at.
    The search decides, for each tile the seed-9 summons try in turn, whether it is a turret
    tile (the summon lands there) or not (the draw goes on), and keeps the layout that needs
    the fewest summons."""
    path = snake_path([0, 6], False, False)
    on_path = set(path)
    cells = {(x, y) for y in range(LEN_Y) for x in range(LEN_X)} - on_path
    targets = ((3, 3), (4, 3))
    best = None

    def clone(r):
        c = TurretRandom.__new__(TurretRandom)
        c.t, c.a, c.b = list(r.t), r.a, r.b
        return c

    def search(rng, decided, occupied, slots, summons):
        nonlocal best
        if best is not None and summons >= best[0]:
            return
        if all(t in slots for t in targets):
            if slots[targets[0]] == slots[targets[1]]:
                best = (summons, dict(decided))
            return
        if summons >= 6:
            return
        slot = rng.next(0, 5)
        while True:
            cell = (rng.next(0, LEN_X), rng.next(0, LEN_Y))
            if cell not in cells or cell in occupied:
                continue
            if decided.get(cell) is False:
                continue
            if decided.get(cell) is True or cell in targets:
                break
            # An undecided tile: try it as a turret tile, then as a plain cell.
            for use in (True, False):
                d = dict(decided)
                d[cell] = use
                r = clone(rng)
                if use:
                    search(r, d, occupied | {cell}, slots, summons + 1)
                else:
                    search_continue(r, d, occupied, slots, summons, slot)
            return
        decided = dict(decided)
        decided[cell] = True
        s2 = dict(slots)
        if cell in targets:
            s2[cell] = slot
        search(rng, decided, occupied | {cell}, s2, summons + 1)

    def search_continue(rng, decided, occupied, slots, summons, slot):
        # The same summon goes on drawing tiles.
        while True:
            cell = (rng.next(0, LEN_X), rng.next(0, LEN_Y))
            if cell not in cells or cell in occupied or decided.get(cell) is False:
                continue
            if decided.get(cell) is True or cell in targets:
                decided = dict(decided)
                decided[cell] = True
                s2 = dict(slots)
                if cell in targets:
                    s2[cell] = slot
                search(rng, decided, occupied | {cell}, s2, summons + 1)
                return
            for use in (True, False):
                d = dict(decided)
                d[cell] = use
                r = clone(rng)
                if use:
                    d2 = dict(d)
                    search(r, d2, occupied | {cell}, slots, summons + 1)
                else:
                    search_continue(r, d, occupied, slots, summons, slot)
            return

    search(TurretRandom(9), {}, frozenset(), {}, 0)
    if best is None:
        raise SystemExit("stage 1: no layout puts the seed-9 summons on the tutorial pair")
    decided = best[1]
    tiles = [c for c in sorted(cells, key=lambda c: (c[1], c[0])) if decided.get(c, True)]
    return path, tiles


# ---------------------------------------------------------------- schedules
class Families:
    def __init__(self, keys):
        self.by_type = {}
        for k, t in sorted(keys.items()):
            self.by_type.setdefault(t, []).append(k)
        for t in (1, 2, 3, 4):
            if t not in self.by_type:
                raise SystemExit("MobInfo has no monster of type %d" % t)

    def key(self, t, level):
        ks = self.by_type[t]
        return ks[max(0, min(len(ks) - 1, level))]


def fmt_delay(d):
    s = "%.2f" % d
    s = s.rstrip("0").rstrip(".")
    return s if s else "0"


# The designed curve, by player (tools/balance measures it; the note of each change gives the
# sweep):
#   a new player (info level 1, the starting deck 1-5) clears stages 1-30 with three stars and
#     meets the first real fail between stages 40 and 80;
#   a mid player (info level 6, a deck of mixed grades) clears to about stage 400;
#   a top player (info level 12, a good deck of legends) clears stage 1000 sometimes, not always;
#   every stage is won by some deck at info level 12.
# A stage's difficulty is the top monster level it reaches (below). Stages 31-100 are short
# (20-30 monsters), so they give little SP and few merges: the level climbs fast there, to 18 by
# stage 60, where the starting deck's reach ends. Longer stages give the turrets time to merge,
# so from stage 200 the level climbs more slowly for the same step in difficulty, and from 400 a
# steady 4 levels per 100 stages keeps the top decks climbing up to stage 1000 (level 60, about
# 300x the first monsters' hit points).
CURVE = [(1, 0), (30, 7), (60, 18), (200, 29), (400, 35), (1000, 60)]


def stage_top_level(n):
    """The hardest monster level (0..99 within a family) stage n reaches: straight between the
    points of CURVE."""
    for (a, la), (b, lb) in zip(CURVE, CURVE[1:]):
        if n <= b:
            return min(99, int(la + (lb - la) * (n - a) / float(b - a)))
    return min(99, CURVE[-1][1])


def stage_schedule(n, fam, rng):
    # Each stage ramps from a third of its top level up to the top, so the turrets have the
    # first waves to merge and upgrade; later stages are longer and their gaps shorter.
    top = stage_top_level(n)
    low = top // 3
    count = 14 + min(86, n // 6)
    gap = max(0.5, 1.3 - n * 0.0008)
    entries = []
    for i in range(count):
        roll = rng.next(100)
        if n < 3:
            t = 1
        elif roll < 55:
            t = 1
        elif roll < 80:
            t = 2
        else:
            t = 3
        f = i / float(max(1, count - 1))
        lv = low + int((top - low) * f * f)
        entries.append((fam.key(t, lv), gap * (0.7 + 0.6 * rng.real())))
        if n >= 20 and i > 0 and i % 25 == 0:
            entries.append((fam.key(4, max(0, lv - 5)), gap * 2))
    entries.append((fam.key(4, top), gap * 3))
    head = ["S", str(n), str(len(entries)), str(top), "v2", "0"]
    body = []
    for k, d in entries:
        body += [str(k), fmt_delay(d)]
    return ",".join(head + body) + ","


# Infinity: each loop of 21 monsters raises every key by one, so the loop's length sets how
# fast the run hardens. With 0.6 s between monsters a loop takes about 15 s, and a good deck at
# info level 6 lasts 5 to 20 minutes of game time.
INFINITY_GAP = 0.6


def infinity_schedule(fam):
    # Each loop bumps every family key by one, so the loop walks each family up to its last key;
    # start low and mix the four kinds. Every key the loop reaches is in MobInfo.
    head = ["I", "1", "loop", "0"]
    body = []
    pattern = [1, 1, 2, 1, 3, 1, 2, 1, 1, 3, 2, 1, 1, 2, 3, 1, 1, 2, 1, 3]
    for i, t in enumerate(pattern):
        body += [str(fam.key(t, 0)), fmt_delay(INFINITY_GAP if i else 3)]
    body += [str(fam.key(4, 0)), "2.5"]
    return ",".join(head + body) + ","


def pvp_schedule(rank, variant, fam, rng):
    # Both players face the same schedule, so it has to be survivable for a while at every rank and
    # then outgrow the weaker deck: a gentle start that rises with the rank, and a steady climb
    # through the match that decides it.
    level = (rank - 1) + (variant - 1)
    head = ["P", str(rank), str(variant), str(level), "v1", "0", "0"]
    body = []
    count = 40 + rank * 2
    for i in range(count):
        t = [1, 1, 2, 1, 3][rng.next(5)]
        lv = min(99, level + i // 5)
        body += [str(fam.key(t, lv)), fmt_delay(max(0.4, 1.1 - rank * 0.02) * (0.8 + 0.4 * rng.real()))]
    body += [str(fam.key(4, min(99, level + count // 5))), "3"]
    return ",".join(head + body) + ","


# ---------------------------------------------------------------- output
def pvp_map_names():
    path = os.path.join(RES, "GameData", "PvpMaps.json")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            names = json.load(f)
        if isinstance(names, list) and len(names) == 7 and all(isinstance(x, str) and x for x in names):
            return names
        raise SystemExit("%s is not a list of seven map names" % path)
    return DEFAULT_PVP_MAPS


def build():
    fam = Families(read_mob_keys())
    files = {}
    for n in range(1, STAGES + 1):
        rng = Lcg(n)
        if n == 1:
            path, tiles = stage1_map()
        else:
            share = max(0.55, 1.0 - n * 0.00045)
            path, tiles = map_for(rng, share)
        files["StageMap/%d.txt" % n] = map_text(path, tiles)
        files["StageTable/%d.txt" % n] = stage_schedule(n, fam, Lcg(n * 7 + 3))
    path = snake_path([0, 3, 6, 8], False, False)
    on_path = set(path)
    files["InfinityMap/1.txt"] = map_text(path, [(x, y) for y in range(LEN_Y) for x in range(LEN_X)
                                                  if (x, y) not in on_path])
    files["InfinityTable/1.txt"] = infinity_schedule(fam)
    for i, name in enumerate(pvp_map_names()):
        path, tiles = map_for(Lcg(5000 + i), 1.0)
        files["PvpMap/%s.txt" % name] = map_text(path, tiles)
    for rank in range(1, 21):
        for v in range(1, 4):
            files["PvpTable/%d-%d.txt" % (rank, v)] = pvp_schedule(rank, v, fam, Lcg(9000 + rank * 10 + v))
    return files


def main():
    check = "--check" in sys.argv[1:]
    files = build()
    differ = 0
    for rel, text in sorted(files.items()):
        p = os.path.join(RES, rel)
        old = None
        if os.path.exists(p):
            with open(p, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        differ += 1
        if not check:
            os.makedirs(os.path.dirname(p), exist_ok=True)
            with open(p, "w", encoding="utf-8") as f:
                f.write(text)
    if check:
        print("%d of %d battle content files differ from the generator" % (differ, len(files)))
        return 1 if differ else 0
    print("wrote %d of %d battle content files" % (differ, len(files)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
