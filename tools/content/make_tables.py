#!/usr/bin/env python3
"""Generates the balance tables of resources/TableSources: TurretInfo, SkillInfo, MergeInfo,
LevelupInfo, MobInfo, DailyShopProduct, DailyPrice and PvpReward.

The numbers come from the rules below; the reasoning is written into each CSV as comment lines
(lines starting with '#', which the packer skips). Run from anywhere:
    python3 tools/content/make_tables.py
and commit the CSVs it writes. Standard library only."""
import csv
import io
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "TableSources")

VALUES = ["Buff00", "Buff01", "Param00", "Param01", "Param02"]


def num(v):
    """Tidy invariant decimal: no exponent, no trailing zeros ("1.5", "3", "0.05")."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def grade_of(index):
    return 0 if index <= 17 else 1 if index <= 35 else 2 if index <= 49 else 3


# ---------------------------------------------------------------------------------------------
# Turret kinds. Per kind: role text, type and target texts, attack factor (of the grade's base
# attack), seconds between shots, the five values as (kind of value, level-1 value, growth per
# info level), the value that grows with merges (formula code, T) and the second SP bonus.
#
# Value kinds:  "dmg" = a multiple of the kind's own attack at that info level (so skill damage
#               keeps pace with the attack as the collection levels up);
#               "flat" = a plain number (chance %, seconds, SP, factors) plus growth per level.
# ---------------------------------------------------------------------------------------------
TYPE_TEXT = {"attack": 66, "support": 67, "control": 68, "economy": 69, "special": 70}
TARGET_TEXT = {"front": 71, "random": 72, "strongest": 73, "fastest": 74, "board": 75, "all": 76}

D = lambda m: ("dmg", m, 0.0)          # noqa: E731
F = lambda b, g=0.0: ("flat", b, g)     # noqa: E731

# kind: (type, target, atk factor, AtkSpeed, {value: rule}, merge (value, code, T) or None,
#        second SP bonus (value, code, T) or None, note)
KINDS = {
    1: ("attack", "front", 1.0, 0.8, {}, None, None, "front shooter: the plain reference kind"),
    2: ("attack", "random", 1.0, 0.8, {}, None, None, "random shooter"),
    3: ("attack", "front", 0.6, 0.5, {}, None, None, "twin barrel: more, smaller shots"),
    4: ("attack", "strongest", 1.2, 0.9, {}, None, None, "strongest first: slower, harder shots"),
    5: ("attack", "fastest", 1.0, 0.8, {}, None, None, "fastest first"),
    6: ("attack", "front", 0.8, 1.0, {"Buff00": D(1.2)}, ("Buff00", 2, 1.5), None,
        "chain lightning: B00 hits the target and 70% of it the monster behind"),
    7: ("attack", "front", 0.8, 0.9, {"Buff00": D(0.3), "Buff01": F(3.0, 0.1)}, ("Buff00", 2, 1.5), None,
        "burn: B00 per 0.25 s tick for B01 s; about 12 ticks, so 3.6x attack over the burn"),
    8: ("attack", "front", 0.6, 0.6, {"Buff00": F(15, 1), "Buff01": F(3.0, 0.1)}, ("Buff00", 1, 2.0), None,
        "wind gun: twin; B00 % chance per hit to fire twice as fast for B01 s"),
    9: ("control", "front", 0.8, 1.0, {"Buff00": F(20, 1), "Buff01": F(1.5, 0.05), "Param00": F(40, 1)},
        ("Buff00", 1, 2.0), None, "freeze: B00 % chance, B01 s hold, P00 % slow"),
    10: ("attack", "front", 0.8, 1.1, {"Buff00": D(1.0)}, ("Buff00", 2, 1.5), None,
         "exploding shot: B00 area damage on every hit"),
    11: ("attack", "front", 0.8, 0.9, {"Buff00": F(25, 1), "Buff01": D(0.3), "Param00": F(3.0, 0.1)},
         ("Buff01", 2, 1.5), None, "poison: B00 % chance, B01 per tick for P00 s"),
    12: ("attack", "front", 0.8, 1.0, {"Buff00": F(15, 1), "Buff01": D(2.0)}, ("Buff01", 2, 1.5), None,
         "trap layer: B00 % chance to drop a B01 trap on the path"),
    13: ("economy", "front", 0.7, 0.8, {"Buff00": F(1, 0.2)}, ("Buff00", 1, 1.0), None,
         "SP per hit: B00 SP added to the target, paid when it dies"),
    14: ("support", "board", 0.3, 1.2, {"Buff00": F(4, 0.6)}, ("Buff00", 1, 3.0), ("Buff00", 1, 1.0),
         "attack aura: B00 attack on the 4 neighbour tiles (about 15-25% of a normal attack)"),
    15: ("support", "board", 0.3, 1.2, {"Buff00": F(0.03, 0.003)}, ("Buff00", 1, 0.005), ("Buff00", 1, 0.003),
         "speed aura: B00 s off the neighbours' interval; four maxed auras stay under the 0.5 s "
         "of the fastest kinds so no turret fires every step"),
    16: ("attack", "strongest", 0.9, 1.0, {"Buff00": F(2.0, 0.1)}, ("Buff00", 1, 0.2), None,
         "boss hunter: B00 x attack against bosses"),
    17: ("control", "front", 0.8, 1.0, {"Buff00": F(6, 0.5)}, ("Buff00", 1, 1.0), None,
         "teleport shot: B00 % chance to send the target back to the start"),
    18: ("control", "front", 0.85, 1.0, {"Buff00": F(10.0), "Buff01": F(1.5, 0.1)}, ("Buff00", 1, -0.5),
         ("Buff01", 1, 0.1), "magnet: every B00 s a magnet holds monsters for B01 s; the interval only "
         "shrinks with merges (the upgrade tab shows only rising values)"),
    19: ("attack", "front", 1.0, 0.9, {"Buff00": F(7.0), "Buff01": F(3.0, 0.1)}, ("Buff01", 1, 0.3), None,
         "rage: calm B00 s, then B01 s of double damage"),
    20: ("attack", "front", 0.7, 0.5, {"Buff00": F(7.0), "Buff01": F(3.0, 0.1), "Param00": F(0.25)},
         ("Buff01", 1, 0.3), None, "rage twin: in rage fires every P00 s (half its interval)"),
    21: ("attack", "front", 0.8, 1.0, {"Buff00": F(20, 1), "Buff01": D(0.3), "Param01": F(3.0, 0.1)},
         ("Buff01", 2, 1.5), None, "smoke: B00 % chance to leave a cloud of B01 per tick for P01 s"),
    22: ("attack", "random", 0.6, 0.5, {}, None, None, "twin random: two targets at once"),
    23: ("attack", "random", 0.8, 1.0, {"Buff00": D(1.2)}, ("Buff00", 2, 1.5), None,
         "two-monster spark: B00 on the target and the monster behind"),
    24: ("control", "front", 0.8, 1.0, {"Buff00": F(10, 0.5), "Buff01": F(1.5, 0.1)}, ("Buff00", 1, 1.5), None,
         "conveyor: B00 % chance to run a belt that carries monsters back for B01 s"),
    25: ("attack", "front", 0.9, 1.0, {"Buff00": F(15, 1), "Param00": F(8.0, 0.5)}, ("Buff00", 1, 2.0), None,
         "crit: B00 % chance to add P00 % of the target's HP (never on bosses)"),
    26: ("attack", "front", 0.9, 0.9, {"Buff00": D(0.1)}, ("Buff00", 2, 1.5), None,
         "focus: +B00 per repeated hit on the same monster, no cap"),
    27: ("attack", "front", 0.8, 1.0, {"Buff00": F(20, 1), "Buff01": D(0.3)}, ("Buff01", 2, 1.5), None,
         "spikes: B00 % chance to lay spikes doing B01 per tick for 4 s"),
    28: ("support", "board", 0.4, 1.2, {"Buff00": F(6, 0.9), "Buff01": F(0.02, 0.002)}, ("Buff00", 1, 3.0),
         ("Buff00", 1, 1.0), "support aura: B00 attack and B01 s on the 4 neighbours"),
    29: ("attack", "front", 0.9, 1.0, {"Buff00": D(0.2)}, ("Buff00", 2, 1.5), None,
         "range bonus: +B00 per tile between the turret and the target"),
    30: ("attack", "random", 0.7, 1.2, {"Buff01": F(2, 0.1)}, ("Buff01", 1, 0.2), None,
         "multiplier: attack x whole part of B01 (2 until level 11, 3 from merge 6)"),
    31: ("economy", "front", 0.9, 0.9, {}, None, None, "merge discount: a merge makes the next summon half price"),
    32: ("control", "front", 0.8, 1.0, {"Buff00": F(15, 1), "Buff01": D(1.5), "Param00": F(0.8, 0.03)},
         ("Buff00", 1, 2.0), None, "stun punch: B00 % chance, B01 damage, P00 s stun"),
    33: ("attack", "front", 0.8, 1.0, {"Buff00": F(20, 1), "Buff01": D(2.0)}, ("Buff01", 2, 1.5), None,
         "mine layer: B00 % chance to lay a B01 mine"),
    34: ("attack", "front", 0.8, 0.9, {"Buff00": F(25, 1), "Buff01": D(0.35), "Param00": F(3.0, 0.1)},
         ("Buff01", 2, 1.5), None, "burner: B00 % chance to burn for B01 per tick over P00 s"),
    35: ("economy", "front", 0.6, 0.8, {"Buff00": F(2, 0.2)}, ("Buff00", 1, 1.0), None,
         "bounty marker: B00 SP per hit, paid at the death"),
    36: ("attack", "random", 0.7, 1.2, {}, None, None, "scatter volley: merge level bullets per volley"),
    37: ("attack", "front", 0.8, 1.0, {"Buff00": D(0.8)}, ("Buff00", 2, 1.5), None,
         "type chain: B00 on every monster of another type"),
    38: ("attack", "fastest", 1.0, 0.9, {}, None, None, "type-2 hunter: double damage on runners (type 2)"),
    39: ("economy", "board", 0.3, 1.2, {"Buff00": F(6.0), "Buff01": F(6, 1.2)}, ("Buff01", 1, 3.0),
         ("Buff01", 1, 2.0), "SP generator: B01 SP every B00 s (6 s: 1 SP/s at level 1, about 3 at 12)"),
    40: ("attack", "random", 0.8, 1.0, {"Buff00": F(6.0), "Buff01": D(0.3), "Param00": D(2.0),
                                        "Param01": F(2.0, 0.05), "Param02": F(0)},
         ("Param00", 2, 1.5), None, "fire mines: every B00 s a P00 mine, then flames of B01 per tick for P01 s"),
    41: ("special", "front", 0.9, 0.9, {}, None, None, "merge wildcard: merges with any kind"),
    42: ("control", "front", 0.9, 1.0, {"Buff00": F(8.0)}, ("Buff00", 1, -0.4), None,
         "teleport back: after B00 s of charge the next hit sends the target back"),
    43: ("attack", "front", 0.8, 1.0, {"Buff00": D(1.0)}, ("Buff00", 2, 1.5), None,
         "3-chain: B00 on the target and the two monsters behind"),
    44: ("attack", "front", 0.9, 1.0, {"Buff00": D(4.0)}, ("Buff00", 2, 1.5), None,
         "light blast: merging it away hits every monster for B00"),
    45: ("support", "board", 0.45, 1.2, {"Buff00": F(10.0), "Buff01": F(6, 1.0), "Param00": F(4.0, 0.1)},
         ("Buff01", 1, 2.0), ("Buff01", 1, 1.0), "board attack aura: every B00 s, B01 attack on every tile for P00 s"),
    46: ("support", "board", 0.45, 1.2, {"Buff00": F(10.0), "Buff01": F(0.03, 0.002), "Param00": F(4.0, 0.1)},
         ("Buff01", 1, 0.003), None, "board speed aura: every B00 s, B01 s off every interval for P00 s"),
    47: ("control", "front", 0.8, 1.0, {"Buff00": F(12.0), "Buff01": F(2.0, 0.1)}, ("Buff01", 1, 0.2), None,
         "barricade: every B00 s a barricade stops monsters for B01 s"),
    48: ("attack", "random", 0.8, 1.0, {"Buff00": D(0.6)}, ("Buff00", 2, 1.5), None,
         "burning path: up to five blasts of B00 around the target"),
    49: ("attack", "random", 0.6, 0.5, {}, None, None, "twin random"),
    50: ("attack", "front", 0.8, 1.0, {"Buff00": F(20, 1), "Buff01": D(3.0)}, ("Buff01", 2, 1.5), None,
         "booby trap: B00 % chance to stick a B01 bomb on the target"),
    51: ("attack", "random", 0.8, 1.0, {"Buff00": D(1.0)}, ("Buff00", 2, 1.5), None,
         "twin strike: B00 on every monster of the target's type"),
    52: ("attack", "random", 0.8, 1.0, {"Buff00": F(15.0), "Buff01": D(0.3), "Param00": F(4.0, 0.1)},
         ("Buff01", 2, 1.5), None, "drill: every B00 s every monster is drilled for B01 per tick over P00 s"),
    53: ("attack", "front", 0.8, 1.0, {"Buff00": D(0.5)}, ("Buff00", 2, 1.3), None,
         "lightning mark: a marked monster's death hits every monster for B00; kept modest as it cascades"),
    54: ("control", "front", 0.8, 1.0, {"Buff00": F(15.0), "Buff01": F(4.0, 0.1), "Param00": F(40, 1)},
         ("Buff01", 1, 0.3), None, "snow storm: B00 s clear, B01 s of storm slowing every monster by P00 %"),
    55: ("economy", "front", 0.55, 0.9, {}, None, None, "free summon: merging it summons a turret for free"),
    56: ("attack", "front", 1.0, 1.0, {}, None, None, "sniper: merging it kills a random monster (not a boss)"),
    57: ("control", "front", 0.9, 1.0, {"Buff00": F(20.0), "Buff01": F(4.0, 0.1)}, ("Buff01", 1, 0.3), None,
         "warp: every B00 s a warp opens for B01 s and sends leaking monsters back"),
    58: ("attack", "random", 0.3, 0.6, {}, None, None, "four barrels: two bullets per target"),
    59: ("support", "front", 1.0, 1.0, {}, None, None, "shield: a deck holding it starts the battle shielded"),
    60: ("attack", "front", 1.0, 1.0, {"Buff00": F(4, 0.4)}, ("Buff00", 1, 0.5), None,
         "death mark: B00 % chance to kill a non-boss outright; kept low"),
    61: ("control", "front", 0.8, 1.0, {"Buff00": F(10.0), "Buff01": D(0.3), "Param00": F(2.5, 0.1)},
         ("Buff01", 2, 1.5), None, "spiked barricade: every B00 s, holds monsters P00 s, B01 per tick"),
    62: ("attack", "front", 1.0, 1.0, {"Buff00": F(6, 0.4)}, ("Buff00", 1, 0.5), None,
         "vampire: B00 % chance to take a non-boss to 1 HP; kept low"),
    63: ("attack", "front", 0.9, 1.0, {"Buff00": F(10, 0.5), "Buff01": D(1.5)}, ("Buff01", 2, 1.5), None,
         "impact barrage: B00 % chance to shell the whole path with B01 impacts"),
}

# Base attack at info level 1 by grade, and the growth per info level. A grade's kinds start at
# info level 1, 2, 5 and 7 (the new-player record), so the start attacks are about 24, 37, 73
# and 124: each grade is a clear step up, and a maxed normal (about 68) stays below a fresh epic.
# The steps are kept moderate so that, at one info level, a deck built around a normal kind
# still clears more than half of what the average deck clears and a legend's deck less than
# twice as much (tools/balance --kinds measures it).
GRADE_ATK = [24, 34, 50, 70]
ATK_GROWTH = 1.10
# Merge attack factor by grade: f^9 at merge level 10 is about x794 (2.1) to x1478 (2.25).
# A merge turns two turrets into one, so a factor under 2 would make every merge a loss of
# damage and a player (or the greedy bot) who merges would grow weaker; just over 2 makes
# merging the way to grow, more so for the higher grades.
MERGE_FACTOR = [2.1, 2.15, 2.2, 2.25]


def attack(kind, level):
    g = grade_of(kind - 1)
    raw = max(1, round(GRADE_ATK[g] * KINDS[kind][2] * ATK_GROWTH ** (level - 1)))
    # Small attacks would round to the same number twice; every upgrade must raise it.
    return raw if level == 1 else max(raw, attack(kind, level - 1) + 1)


def value(kind, level, rule):
    what, base, growth = rule
    if what == "dmg":
        return max(1, round(base * attack(kind, level)))
    return base + growth * (level - 1)


def write(name, header, rows, comments):
    buf = io.StringIO()
    for c in comments:
        buf.write("# " + c + "\n" if c else "#\n")
    w = csv.writer(buf, lineterminator="\n")
    w.writerow(header)
    for r in rows:
        w.writerow(r)
    with open(os.path.join(OUT, name + ".csv"), "w", encoding="utf-8", newline="") as f:
        f.write(buf.getvalue())


def turret_tables():
    rows = []
    for kind in range(1, 64):
        spd = KINDS[kind][3]
        for level in range(1, 13):
            vals = KINDS[kind][4]
            cells = [num(value(kind, level, vals[v])) if v in vals else "0" for v in VALUES]
            rows.append([str((kind - 1) * 12 + level), str(attack(kind, level)), num(spd)] + cells)
    notes = [f"kind {k:2d}: {KINDS[k][7]}" for k in range(1, 64)]
    write("TurretInfo", ["id", "Atk", "AtkSpeed"] + VALUES, rows, [
        "Turret stats by kind and info level. Record id = (kind - 1) * 12 + info level.",
        "Generated by tools/content/make_tables.py; edit the generator, not this file.",
        "",
        "Atk: the grade's base attack (24, 34, 50, 70 at level 1) times the kind's factor, +10% per",
        "info level. Plain shooters have factor 1; kinds with skills 0.8-0.9, since part of their",
        "damage is the skill; twins 0.6 (they shoot nearly twice as often); support and economy kinds",
        "0.3-0.6, as their worth is the aura or the SP.",
        "AtkSpeed: seconds between shots, the same at every info level (the upgrade tab shows a",
        "rising value as a gain, and a rising interval would be a loss). 0.8 s is the reference;",
        "twins 0.5, heavy hitters 0.9-1.2.",
        "Skill damage (chain, explosion, traps, mines, ticks) is a multiple of the kind's own attack",
        "at that level, so it keeps pace with the collection: one-off skills 1-3x, ticks every",
        "0.25 s 0.3x, the board-wide merge blast 4x, the cascading lightning mark only 0.5x.",
        "Chances are % and grow a point per level; the two instant kills (60, 62) stay under 11%.",
        "Intervals (magnet, barricades, auras, drill, snow, warp, SP generator) stay flat over info",
        "levels and shrink only with merges (MergeInfo); their partner value grows instead.",
        "Unused values are 0.",
        "",
    ] + notes + [""])

    write("SkillInfo", ["id", "SkillGrade", "T_Type", "T_Target"],
          [[str(k), str(grade_of(k - 1)), str(TYPE_TEXT[KINDS[k][0]]), str(TARGET_TEXT[KINDS[k][1]])]
           for k in range(1, 64)], [
        "Turret grade, type and target by kind (1..63).",
        "Generated by tools/content/make_tables.py.",
        "SkillGrade by turret index band: 0-17 normal, 18-35 rare, 36-49 epic, 50-62 legend",
        "(18, 18, 14 and 13 kinds; the computer opponent and the start levels use the same bands).",
        "T_Type and T_Target are RandomText numbers: 66 attack, 67 support, 68 control, 69 economy,",
        "70 special; 71 front, 72 random, 73 strongest, 74 fastest, 75 board (no target), 76 all.",
        "",
    ])

    rows = []
    for k in range(1, 64):
        merge = KINDS[k][5]
        factor = MERGE_FACTOR[grade_of(k - 1)]
        if merge:
            rows.append([str(k), num(merge[2]), num(factor), str(merge[1]), merge[0]])
        else:
            rows.append([str(k), "0", num(factor), "1", ""])
    write("MergeInfo", ["id", "value00", "value01", "formula01", "MergeParam01"], rows, [
        "Merge bonuses by kind (1..63). Generated by tools/content/make_tables.py.",
        "value01 is the attack factor per merge level: attack is multiplied by it at each level, so",
        "merge level 10 gives f^9: x794 for normal kinds (2.1) up to x1478 for legends (2.25); just",
        "over 2, since a merge makes one turret of two. The",
        "largest attack this allows (a level-12 legend at merge 10) stays far below 2^31.",
        "formula01 / MergeParam01 / value00: one skill value grows with the merge level.",
        "  code 2 (value = base * T * (level - 1)) for skill damage, T 1.5: merge 2 gives x1.5,",
        "    merge 10 x13.5, so skills stay a fair share of the damage as the attack grows;",
        "  code 1 (value + (level - 1) * T) for chances (+2 points a level), durations (+0.2-0.3 s),",
        "    SP (+1 a level) and aura strength; a negative T shortens an interval, and base + 9T",
        "    stays well above 0.5 s (magnet 10 - 4.5, teleport back 8 - 3.6).",
        "Kinds without a skill value have no MergeParam01: nothing but the attack grows.",
        "",
    ])

    rows = []
    for k in range(1, 64):
        kind_type = KINDS[k][0]
        t = 1.2 if kind_type in ("attack", "control") else 1.1
        second = KINDS[k][6]
        if second:
            rows.append([str(k), "2", "Atk", num(t), str(second[1]), second[0], num(second[2])])
        else:
            rows.append([str(k), "2", "Atk", num(t), "-1", "", ""])
    write("LevelupInfo", ["id", "formula00", "LvUpParam00", "value00", "formula01", "LvUpParam01", "value01"],
          rows, [
        "SP-level bonuses by kind (1..63). Generated by tools/content/make_tables.py.",
        "First bonus: the attack with code 2: total attack = attack * T * (SP level - 1).",
        "  T 1.2 for attackers: SP 2 (100 SP) gives x1.2, SP 3 (200 more) x2.4, SP 10 x10.8.",
        "  T 1.1 for support and economy kinds, whose worth is not their own shot.",
        "Second bonus (formula01): only the aura and SP kinds grow a value with SP levels too",
        "(code 1, + T a level); -1 means none and leaves the next two cells empty.",
        "The nine upgrades of a slot cost 100 to 3700 SP (18,800 in all), so a full slot is a late",
        "investment that kills pay for (see MobInfo SpCharge).",
        "",
    ])


# ---------------------------------------------------------------------------------------------
# Monsters.
# ---------------------------------------------------------------------------------------------
FAMILIES = [
    # first key, type, name, base hp, speed, speed growth per 10 keys, lives taken, sp, sp growth
    # per 5 keys, score, scale, pictures
    (101, 1, "Grunt", 40, 1.0, 0.02, 1, 5, 1, 10, 1.0, 10),
    (301, 2, "Runner", 28, 1.8, 0.03, 1, 6, 1, 12, 0.8, 5),
    (601, 3, "Brute", 110, 0.7, 0.01, 1, 10, 2, 25, 1.2, 10),
    (901, 4, "Warlord", 1500, 0.55, 0.01, 3, 100, 10, 300, 1.6, 5),
]
HP_GROWTH = 1.1


def mob_keys():
    return [first + t for first, *_ in FAMILIES for t in range(100)]


def mob_table():
    rows = []
    for first, mtype, name, hp, speed, sgrow, atk, sp, spgrow, score, scale, pictures in FAMILIES:
        for t in range(100):
            key = first + t
            rows.append([
                str(key), str(1 + t % pictures), f"{name} {t + 1}", str(mtype),
                str(round(hp * HP_GROWTH ** t)), str(atk), num(round(speed + sgrow * (t // 10), 2)),
                str(sp + spgrow * (t // 5)), str(score + score * t // 4), "0", num(scale),
            ])
    keys = mob_keys()
    write("MobInfo", ["id", "IconAtlas", "Name", "Type", "Hp", "Atk", "Speed", "SpCharge", "Score", "Tale", "Scale"],
          rows, [
        "Monsters by key. Generated by tools/content/make_tables.py.",
        "",
        "THE MONSTER KEYS: schedules (stages, the infinity loop, PvP) may name exactly these keys:",
        "  101-200  Grunt   1-100  (type 1, walkers)",
        "  301-400  Runner  1-100  (type 2, fast and frail; turret kind 38 hunts them)",
        "  601-700  Brute   1-100  (type 3, slow tanks)",
        "  901-1000 Warlord 1-100  (type 4, bosses: a boss ends a PvP battle and takes 3 lives)",
        "Within a family a higher key is a harder monster. The infinity loop bumps keys of the four",
        "families by one per loop; the last key of each family (200, 400, 700, 1000) is where a key",
        "leaves its family and stops growing, so every key the loop can reach is here.",
        "",
        "Hp grows 10% per key: a family's key 50 has about 106x the HP of its first key, key 100",
        "about 12,500x, matching what merges (up to x794-1478), info levels (x2.85) and SP levels (x10.8)",
        "multiply into a turret over a long run. First keys: Grunt 40 HP at 1 cell/s, a level-1",
        "normal turret (20 attack every 0.8 s) kills one in two shots.",
        "Speed is path cells per second and grows a little every 10 keys.",
        "Atk is lives taken at the goal (a side has 3): 1, a boss 3.",
        "SpCharge pays summons and SP upgrades: a summon costs 10 more each time and a slot's nine",
        "upgrades 18,800 in all, so SP per kill grows every 5 keys (Grunt 5 to 24, boss 100 to 290).",
        "Score is the infinity score, Tale is not used, Scale the drawn size.",
        "IconAtlas picks the picture: Grunts 1-10 (pictures 0-9), Brutes 1-10 (10-19), Runners 1-5",
        "(20-24), Warlords 1-5 (25-29) of the monster picture list.",
        "",
    ])
    return keys


def shop_tables():
    # Slot 2 (rows 3-7) and slot 3 (8-12): rare copies, else normal copies.
    # Slot 4 (13-17): epic, else rare.  Slot 5 (18-21): legend, else epic.
    rows = [
        ["3", "40", "0", "1", "0", "0"], ["4", "25", "0", "2", "0", "0"], ["5", "15", "0", "3", "0", "0"],
        ["6", "15", "10", "0", "0", "0"], ["7", "5", "20", "0", "0", "0"],
        ["8", "40", "0", "1", "0", "0"], ["9", "25", "0", "2", "0", "0"], ["10", "15", "0", "3", "0", "0"],
        ["11", "15", "10", "0", "0", "0"], ["12", "5", "20", "0", "0", "0"],
        ["13", "45", "0", "0", "1", "0"], ["14", "20", "0", "0", "2", "0"], ["15", "5", "0", "0", "3", "0"],
        ["16", "20", "0", "3", "0", "0"], ["17", "10", "0", "5", "0", "0"],
        ["18", "50", "0", "0", "0", "1"], ["19", "10", "0", "0", "0", "2"], ["20", "30", "0", "0", "1", "0"],
        ["21", "10", "0", "0", "2", "0"],
    ]
    write("DailyShopProduct", ["id", "Percent", "Normal", "Rare", "Epic", "Legend"], rows, [
        "Daily shop odds. Generated by tools/content/make_tables.py.",
        "Each slot draws one of its rows by Percent (weights; each slot's rows add to 100):",
        "  slot 2: rows 3-7 and slot 3: rows 8-12 - rare copies, else normal copies;",
        "  slot 4: rows 13-17 - epic copies, else rare;  slot 5: rows 18-21 - legend, else epic.",
        "The first choice is usually one copy, sometimes two or three; the fallback rows give more",
        "copies of the lower grade, so every roll offers something worth buying.",
        "",
    ])
    write("DailyPrice", ["id", "Value"],
          [["2", "100"], ["3", "400"], ["4", "2000"], ["5", "10000"],
           ["7", "5"], ["8", "20"], ["9", "100"], ["10", "500"]], [
        "Daily shop prices of one copy. Generated by tools/content/make_tables.py.",
        "2-5: coins for grades normal, rare, epic, legend; 7-10: rubies after the video re-roll.",
        "Each grade costs about 4-5x the one below, as its copies are that much rarer in boxes.",
        "",
    ])
    write("PvpReward", ["id", "Cost"], [["2", "200"], ["3", "400"]], [
        "Rubies to open a PvP battle box at once: 2 silver, 3 gold. Generated by",
        "tools/content/make_tables.py. The same as the prices the PvP page shows on a locked box.",
        "",
    ])


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    turret_tables()
    mob_table()
    shop_tables()
