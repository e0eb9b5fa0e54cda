"""The pieces both layout generators build their files from: rectangles, nodes, images, the canvas, and the
file writer. A layout file is JSON under resources/; see make_battle_layouts.py and make_lobby_layouts.py."""
import json
import os

# TD_LAYOUT_ROOT writes into another copy of resources/ (the check that the checked-in files are generated).
ROOT = os.environ.get("TD_LAYOUT_ROOT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                        "resources")


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot), "pos": list(pos),
            "size": list(size)}


def node(name, r=None, comps=None, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if r is not None:
        n["rect"] = r
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def img(sprite=None, color=None, **kw):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = {"sprite": sprite}
    if color:
        c["color"] = color
    c.update(kw)
    return c


def canvas(children, order=0):
    return node("UI", "fill", [{"type": "Canvas", "sortingOrder": order},
                               {"type": "CanvasScaler", "referenceResolution": [720, 1280]}], children)


def dump(path, data):
    """Writes `data` to resources/<path>.json, one space an indent level, UTF-8 text kept as it is."""
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
