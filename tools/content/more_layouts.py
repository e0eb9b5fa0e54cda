"""The cross-promotion scene "MoreScene" and the main screen's more-games button, written by
make_lobby_layouts.py with its helpers (`h`). Every picture of the screen comes from the catalogue's cache at
run time, so the layout holds the objects, plain stand-in colours for when a picture is missing, and the keyed
words. Returns the keyed messages it uses."""
import json
import os


def build(h):
    node, rect, img, keyed, write, canvas = h.node, h.rect, h.img, h.keyed, h.write, h.canvas
    S = "/UI/Screen"

    def more_button(name, kind, pos, size, amin, color, children=(), key=None):
        kids = list(children)
        if key:
            kids.append(keyed("Label", key, (0, 0), size, 34))
        return node(name, rect(pos, size, amin), [
            img("Sprite/UI/White", color=color),
            {"type": "Button", "target": {"ref": "."}, "method": "OnClick"},
            {"type": "VZ.MoreButton", "_type": kind}], kids)

    def game(n):
        # The screen sets the anchors from the catalogue's grid and sizes the pictures to their pixels.
        here = "%s/Games/Game%02d" % (S, n)
        return node("Game%02d" % n, rect((0, 0), (0, 0), (0, 0), (0, 0)), [
            img("Sprite/UI/White", color=[0, 0, 0, 0]),
            {"type": "Button", "target": {"ref": "."}, "method": "OnClick"},
            {"type": "VZ.MoreButton", "_type": "GAME", "_imgShadow": {"ref": here + "/Shadow"},
             "_imgIcon": {"ref": here + "/Icon"}, "_imgGotIt": {"ref": here + "/GotIt"}}], [
            node("Shadow", rect((0, 0), (150, 150)), [img("Sprite/UI/White", color=[1, 1, 1, 0.12], raycastTarget=False)]),
            node("Icon", rect((0, 0), (120, 120)), [img("Sprite/UI/White", color=[1, 1, 1, 0.2], raycastTarget=False)]),
            node("GotIt", rect((48, 48), (64, 64)), [img("Sprite/UI/White", raycastTarget=False)], active=False),
        ])

    screen = node("Screen", "fill", [{
        "type": "VZ.UIMoregames",
        "_imgBg": {"ref": "/UI/Background"},
        "_imgClose": {"ref": S + "/ButtonClose"},
        "_imgMore": {"ref": S + "/ButtonMore"},
        "_imgStart": {"ref": S + "/ButtonStart"},
        "_moreBtns": [{"ref": "%s/Games/Game%02d" % (S, n)} for n in range(12)]}], [
        keyed("Title", "Start_MoreGames", (0, -70), (600, 80), 48, amin=(0.5, 1)),
        node("Games", "fill", None, [game(n) for n in range(12)]),
        more_button("ButtonMore", "MORE", (-170, 90), (280, 100), (0.5, 0), [0.25, 0.45, 0.85, 1], key="More_Games"),
        more_button("ButtonStart", "START", (170, 90), (280, 100), (0.5, 0), [0.2, 0.7, 0.35, 1], key="More_Start"),
        # Closing leaves the screen the way its start button does.
        more_button("ButtonClose", "START", (-60, -60), (80, 80), (1, 1), [0.8, 0.25, 0.25, 1]),
    ])
    write("Scenes/MoreScene", {"roots": [canvas([
        node("Background", "fill", [img("Sprite/UI/White", color=[0.1, 0.12, 0.2, 1])]),
        screen, node("UIScreen", "fill"), node("UIPopup", "fill")])]})

    # The main screen's top bar gets the more-games button beside the game-services one.
    main_path = os.path.join(h.ROOT, "Scenes/Main.json")
    main = json.load(open(main_path, encoding="utf-8"))
    screen_main = next(c for c in main["roots"][0]["children"] if c["name"] == "Main")
    top = next(c for c in screen_main["children"] if c["name"] == "TopBar")
    more = h.button("ButtonMore", "/UI/Main", (-230, 0), (70, 70), "Sprite/UI/Button_Gray",
                    icon="Sprite/Icon/MoreGames")
    h.resolve_refs(more, "Main/TopBar/ButtonMore")
    top["children"] = [c for c in top["children"] if c["name"] != "ButtonMore"] + [more]
    with open(main_path, "w", encoding="utf-8") as f:
        json.dump(main, f, indent=1, ensure_ascii=False)
        f.write("\n")

    return [h.msg("More_Start", "Start", ko="시작", ja="スタート", zhCN="开始", zhTW="開始", de="Start", th="เริ่ม",
                  hi="शुरू")]
