#!/usr/bin/env python3
"""Writes the box item records (one JSON item record per asset) under resources/BoxItems/.

Basic/  box families by ItemType (each record one weighted variant of its family)
Shop/   shop packs; ItemType is the pack kind 1..12 (the limited offers, in offer order)
Pvp/    the PvP reward boxes; ItemType is the box type 2..4 (bronze, silver, gold)
Turret/ one record per turret kind, "Turruet<n>"; ItemType is its grade, Price the coins one
        surplus copy is worth, Percent its weight in draws of its grade

Assets are read in file-name order, which is the table order, so names carry a number.
Run from the repository root:  python3 tools/content/make_box_items.py
"""
import json
import os
import shutil

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "BoxItems")

# Grades by turret index band, as in SkillInfo.
def grade(index):
    return 0 if index < 18 else 1 if index < 36 else 2 if index < 50 else 3

# Coins for one surplus copy of a turret at the top info level, by grade.
COPY_PRICE = {0: 10, 1: 30, 2: 100, 3: 300}


def record(item_id, item_type, data, price=0, currency="", icon="", name=""):
    keys = list(data.keys())
    return {
        "ItemID": item_id,
        "ItemType": item_type,
        "CurrencyID": currency,
        "Price": price,
        "DisplayName": name or item_id,
        "IconPath": icon,
        "isStack": False,
        "StackMaxCount": 100,
        "_itemData": {"m_keys": keys, "m_values": [str(data[k]) for k in keys]},
        "UserData": {"m_keys": [], "m_values": []},
        "isConsumables": False,
        "isEquipItem": False,
    }


def box_icon(name):
    return "/Sprite/Box/%s.png" % name


# family, id, text key, variants: (Percent, contents)
BASIC = [
    (1, "Freepack", 338, [("0.7", {"Gold": 100, "Normal_0": 3, "Normal_1": 2}),
                          ("0.3", {"Gold": 200, "Rare_0": 1, "Normal_0": 3})]),
    (2, "heropack", 329, [("0.8", {"Gold": 300, "Rare_0": 3, "Rare_1": 2, "Normal_0": 5, "Normal_1": 5}),
                          ("0.2", {"Gold": 300, "Epic_0": 1, "Rare_0": 3, "Normal_0": 5})]),
    (3, "championpack", 367, [("0.85", {"Gold": 800, "Epic_0": 2, "Rare_0": 5, "Rare_1": 5, "Normal_0": 10}),
                              ("0.15", {"Gold": 800, "Legend_0": 1, "Epic_0": 2, "Rare_0": 5, "Normal_0": 10})]),
    (4, "StarRankpack", 333, [("1", {"Gold": 200, "Rare_0": 2, "Normal_0": 5, "Normal_1": 3})]),
    (5, "Platinumpack", 330, [("0.9", {"Gold": 1000, "Epic_0": 3, "Rare_0": 10, "Rare_1": 5, "Normal_0": 20,
                                       "Normal_1": 10}),
                              ("0.1", {"Gold": 1000, "Legend_0": 1, "Epic_0": 3, "Rare_0": 10, "Normal_0": 20})]),
    (6, "Diamondpack", 331, [("1", {"Gold": 3000, "Legend_0": 1, "Epic_0": 5, "Epic_1": 3, "Rare_0": 20,
                                    "Rare_1": 10, "Normal_0": 40})]),
    (7, "Masterpack", 332, [("1", {"Gold": 6000, "Legend_0": 2, "Legend_1": 1, "Epic_0": 10, "Epic_1": 5,
                                   "Epic_2": 3, "Rare_0": 30, "Rare_1": 20, "Normal_0": 60, "Normal_1": 30})]),
]

# The twelve limited offers in offer order; offer i is pack kind i + 1. Prices are rubies.
SHOP = [
    ("specialpack_1box", 1, 300, 600, 0, {"AddGold": 3000, "Legend_0": 1, "Legend_1": 1}),
    ("specialpack_2box", 2, 500, 1000, 1, {"AddRuby": 200, "Legend_1": 10, "Epic_1": 20, "Rare_0": 40, "Rare_2": 40}),
    ("specialpack_3box", 3, 500, 1000, 0, {"AddGold": 5000, "Legend_1": 10, "Epic_1": 20, "Rare_0": 40}),
    ("AddRubyGold_1", 4, 300, 500, 2, {"AddGold": 10000, "AddRuby": 300}),
    ("specialpack_4box", 5, 500, 1000, 0, {"AddGold": 8000, "Legend_1": 10, "Epic_1": 20}),
    ("specialpack_5box", 6, 800, 1600, 1, {"AddRuby": 400, "Legend_1": 15, "Epic_1": 30, "Rare_0": 50,
                                           "Rare_2": 50}),
    ("specialpack_6box", 7, 400, 800, 0, {"AddGold": 4000, "Epic_0": 10, "Epic_1": 5, "Epic_2": 5}),
    ("AddRubyGold_2", 8, 600, 1000, 2, {"AddGold": 30000, "AddRuby": 800}),
    ("platinumpack_ package", 9, 450, 900, 0, {"AddGold": 2000}),
    ("diamondpack_package", 10, 1200, 2400, 1, {"AddGold": 6000}),
    ("masterpack_package", 11, 2500, 5000, 2, {"AddRuby": 1000}),
    ("specialpack_7box", 12, 3000, 6000, 1, {"AddRuby": 1500, "Legend_0": 5, "Legend_1": 3, "Epic_0": 20,
                                             "Epic_1": 10, "Epic_2": 10, "Rare_0": 40, "Rare_1": 30, "Rare_2": 20,
                                             "Rare_3": 20, "Normal_0": 80, "Normal_1": 60, "Normal_2": 40,
                                             "Normal_3": 40}),
]

PVP = [
    ("PvpBronzepack", 2, 340, {"Percent": "1", "Gold": 150, "Rare_0": 1, "Normal_0": 4, "Normal_1": 2}),
    ("PvpSilverpack", 3, 334, {"Percent": "1", "Gold": 400, "Epic_0": 1, "Rare_0": 3, "Rare_1": 2, "Normal_0": 8}),
    ("PvpGoldpack", 4, 335, {"Percent": "1", "Gold": 1000, "Legend_0": 1, "Epic_0": 2, "Rare_0": 6, "Rare_1": 4,
                             "Normal_0": 15}),
]


def write(folder, n, item):
    path = os.path.join(ROOT, folder)
    os.makedirs(path, exist_ok=True)
    name = "%02d_%s.json" % (n, item["ItemID"].replace(" ", ""))
    with open(os.path.join(path, name), "w", encoding="utf-8") as f:
        json.dump(item, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    if os.path.isdir(ROOT):
        shutil.rmtree(ROOT)
    n = 0
    for family, item_id, text, variants in BASIC:
        for percent, contents in variants:
            n += 1
            data = {"TextKey": text, "Percent": percent}
            data.update(contents)
            write("Basic", n, record(item_id, family, data, icon=box_icon(item_id)))
    for n, (item_id, kind, price, orijin, sale, contents) in enumerate(SHOP, 1):
        data = {"TextKey": 312 + kind, "OrijinPrice": orijin, "SaleImg": sale}
        data.update(contents)
        write("Shop", n, record(item_id, kind, data, price=price, currency="RB", icon=box_icon(item_id.replace(" ", ""))))
    for n, (item_id, kind, text, contents) in enumerate(PVP, 1):
        data = {"TextKey": text}
        data.update(contents)
        write("Pvp", n, record(item_id, kind, data, icon=box_icon(item_id)))
    for i in range(63):
        g = grade(i)
        data = {"TextKey": 119 + i, "Percent": "1"}
        write("Turret", i + 1, record("Turruet%d" % (i + 1), g, data, price=COPY_PRICE[g], currency="GD",
                                      icon="/Sprite/Turret/Turret_%02d.png" % i))


if __name__ == "__main__":
    main()
