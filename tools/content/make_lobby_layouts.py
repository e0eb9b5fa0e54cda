#!/usr/bin/env python3
"""Writes the lobby's layouts under resources/ (checked in; run again after editing this file): the
sign-in scene "Login", the main scene "Main" with its pages and stage list, the system popups, the social
menu, the account-deletion popups and the wallet's loading panel; and the lobby's keyed messages into
Text/LocalizingMessages.json. Every text a player reads is keyed (TextLocalize), numbered (LanguageText) or
filled by code, so the layouts carry no literal words. Standard library only."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")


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


def txt(size=30, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "Text", "text": "", "fontSize": size, "color": color, "alignment": align}


def keyed(name, key, pos, size=(200, 50), fs=30, color="#FFFFFF", amin=(0.5, 0.5), align="MiddleCenter"):
    """A label showing the keyed message `key`."""
    return node(name, rect(pos, size, amin), [txt(fs, color, align), {"type": "TextLocalize", "_ID": key}])


def numbered(name, index, pos, size=(200, 50), fs=30, color="#FFFFFF", amin=(0.5, 0.5)):
    """A label showing the numbered text `index`."""
    return node(name, rect(pos, size, amin), [txt(fs, color), {"type": "LanguageText", "Index": index}])


def value(name, pos, size=(200, 50), fs=30, color="#FFFFFF", amin=(0.5, 0.5), align="MiddleCenter"):
    """A label the code fills (numbers, names, backend texts)."""
    return node(name, rect(pos, size, amin), [txt(fs, color, align)])


def amount(name, icon, pos, size=(200, 56), fs=30, amin=(0.5, 0.5)):
    """A currency amount: its icon and the number the code writes."""
    h = size[1]
    return node(name, rect(pos, size, amin), [img("Sprite/UI/Panel_Dark", imageType="Sliced")],
                [node("Icon", rect((-size[0] / 2 + h / 2 + 4, 0), (h - 12, h - 12)), [img("Sprite/Icon/" + icon)]),
                 value("Text", (h / 2, 0), (size[0] - h - 8, h), fs)])


def bscript(panel):
    return {"type": "Button_Script", "Panel_Transform": {"ref": panel}}


def button(name, panel, pos, size=(150, 90), sprite="Sprite/UI/Button_Green", key=None, fs=28, amin=(0.5, 0.5),
           children=None, active=True, icon=None, number=None):
    kids = list(children or [])
    if icon:
        kids.append(node("Icon", rect((0, 0), (min(size) * 0.6, min(size) * 0.6)), [img(icon)]))
    if key is not None:
        kids.append(keyed("Label", key, (0, 0), size, fs))
    if number is not None:
        kids.append(numbered("Label", number, (0, 0), size, fs))
    return node(name, rect(pos, size, amin), [img(sprite, imageType="Sliced"), bscript(panel)], kids, active)


def mbutton(name, target, method, pos, size=(200, 90), sprite="Sprite/UI/Button_Green", key=None, fs=28,
            children=None, amin=(0.5, 0.5)):
    """A button bound to a handler by its method name."""
    kids = list(children or [])
    if key is not None:
        kids.append(keyed("Label", key, (0, 0), size, fs))
    return node(name, rect(pos, size, amin), [img(sprite, imageType="Sliced"),
                                              {"type": "Button", "target": {"ref": target}, "method": method}], kids)


def canvas(children, order=0):
    return node("UI", "fill", [{"type": "Canvas", "sortingOrder": order},
                               {"type": "CanvasScaler", "referenceResolution": [720, 1280]}], children)


def popup_frame(name, comp, size, children, title_key=None, more=()):
    comp["_isPopup"] = True
    kids = []
    if title_key:
        kids.append(keyed("Title", title_key, (0, size[1] / 2 - 60), (size[0] - 60, 60), 40, "#283040"))
    panel = node("Panel", rect((0, 0), size), [img("Sprite/UI/Popup_Bg", imageType="Sliced")], kids + children)
    return node(name, "fill", [comp] + list(more),
                [node("Dim", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.43529412])]), panel])


def resolve_refs(n, here):
    """Layout references are read from the file's root; here they are written from the object that holds
    the component ("." itself, "Child/Grandchild", ".." its parent), and turned into root paths."""
    def fix(v):
        if isinstance(v, dict) and set(v) == {"ref"} and v["ref"].startswith("/UI/"):
            return {"ref": v["ref"][len("/UI/"):]}
        if isinstance(v, dict) and set(v) == {"ref"} and not v["ref"].startswith("/"):
            parts = [] if here == "." else here.split("/")
            for step in v["ref"].split("/"):
                if step == "..":
                    parts.pop()
                elif step and step != ".":
                    parts.append(step)
            return {"ref": "/".join(parts) or "."}
        if isinstance(v, list):
            return [fix(e) for e in v]
        return v
    for c in n.get("components", []):
        for k in list(c):
            c[k] = fix(c[k])
    for ch in n.get("children", []):
        resolve_refs(ch, ch["name"] if here == "." else here + "/" + ch["name"])


def write(path, data):
    for root in data["roots"] if "roots" in data else [data]:
        resolve_refs(root, ".")
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


INK = "#283040"
RANKS = [{"sprite": "Sprite/Rank/Rank_%02d" % (t + 1)} for t in range(20)]
TURRETS = [{"sprite": "Sprite/Turret/Turret_%02d" % k} for k in range(63)]
GRADES = [{"sprite": "Sprite/Turret/GradeBack_%d" % g} for g in range(4)]


def user_info(name, panel, pos, size=(330, 90), amin=(0.5, 0.5)):
    """The rank header: tier icon, name, rating; pressing it opens the rank profile."""
    comps = [img("Sprite/UI/Panel_Dark", imageType="Sliced"),
             {"type": "UserInfo", "_imgRankIcon": {"ref": "Rank"}, "_sprRankIcons": RANKS,
              "_textName": {"ref": "Name"}, "_textRankScore": {"ref": "Score"}}]
    if panel:
        comps.append(bscript(panel))
    return node(name, rect(pos, size, amin), comps, [
        node("Rank", rect((-size[0] / 2 + 45, 0), (70, 70)), [img("Sprite/Rank/Rank_01")]),
        value("Name", (40, 16), (size[0] - 110, 40), 26, align="MiddleLeft"),
        value("Score", (40, -20), (size[0] - 110, 34), 24, "#FFE080", align="MiddleLeft")])


def uiturret(name, pos, size=(96, 96), frame=True):
    comps = [img("Sprite/Turret/GradeBack_0")] if frame else []
    return node(name, rect(pos, size), comps, [
        node("Turret", rect((0, 0), (size[0] - 10, size[1] - 10)),
             [img("Sprite/Turret/Turret_00"), {"type": "UiTurret", "mImgTurret": {"ref": "."}, "mSprTurrets": TURRETS}])])


def rank_row(name, pos, size=(680, 180), amin=(0.5, 1), pivot=(0.5, 1)):
    kids = [value("Place", (-300, 0), (70, 60), 34, INK),
            node("Tier", rect((-225, 30), (70, 70)), [img("Sprite/Rank/Rank_01")]),
            value("Name", (-60, 40), (240, 44), 28, INK, align="MiddleLeft"),
            value("Score", (220, 40), (200, 44), 28, "#B04000", align="MiddleRight")]
    for i in range(5):
        kids.append(node("Back%d" % i, rect((-200 + i * 100, -40), (86, 86)), [img("Sprite/Turret/GradeBack_0")],
                         [node("Turret", rect((0, 0), (76, 76)), [img("Sprite/Turret/Turret_00"),
                                                                   {"type": "UiTurret", "mImgTurret": {"ref": "."},
                                                                    "mSprTurrets": TURRETS}])]))
    comp = {"type": "UserRankInfo", "m_UiTurrets": [{"ref": "Back%d/Turret" % i} for i in range(5)],
            "m_TextRank": {"ref": "Place"}, "m_ImgRatingRank": {"ref": "Tier"}, "m_SprRatingRanks": RANKS,
            "m_TextGameId": {"ref": "Name"}, "m_TextScore": {"ref": "Score"},
            "m_ImgBacks": [{"ref": "Back%d" % i} for i in range(5)], "m_SprBacks": GRADES}
    return node(name, rect(pos, size, amin, pivot=pivot), [img("Sprite/UI/Panel", imageType="Sliced"), comp], kids)


# ---------------------------------------------------------------- scene "Login"
S = "/UI/Screen"
login_screen = node("Screen", "fill", [{
    "type": "SignPopup",
    "_TAP_Signin": {"ref": "TapSignin"}, "_TAP_NickName": {"ref": "TapNickName"},
    "_TAP_Loading": {"ref": "TapLoading"}, "_ERROR_Message": {"ref": "ErrorMessage"},
    "_textMessage": {"ref": "ErrorMessage/Panel/Text"}, "inputField": {"ref": "TapNickName/Input"},
    "_adultDirtyNames": {"asset": "Text/AdultDirtyNames"}, "_textBtnSign": {"ref": "TapSignin/ButtonSignin/Label"},
    "_imgPlaformIcon": {"ref": "TapSignin/Platform"}, "_sprSignGoogle": {"sprite": "Sprite/Icon/Trophy"},
    "_sprSignGameCenter": {"sprite": "Sprite/Icon/Trophy"}, "_textNickNameInfo": {"ref": "TapNickName/Info"},
    "_trRotation": {"ref": "TapLoading/Spinner"}, "_internetCheck": {"ref": "InternetCheck"},
    "_internetIcon": {"ref": "InternetCheck/Icon"}, "_textInterNet": {"ref": "InternetCheck/Text"},
    "_deleteAccountMessage": {"ref": "DeleteAccount"}, "_textDeleteAccount": {"ref": "DeleteAccount/Panel/Text"}}], [
    node("Logo", rect((0, 300), (400, 160)), [img("Sprite/UI/Logo")]),
    node("TapSignin", "fill", None, [
        node("Platform", rect((0, -60), (96, 96)), [img("Sprite/Icon/Trophy")]),
        mbutton("ButtonSignin", S, "ButtonSignin", (0, -200), (380, 100), children=[value("Label", (0, 0), (380, 100), 32)]),
    ]),
    node("TapNickName", "fill", None, [
        node("Box", rect((0, -120), (600, 360)), [img("Sprite/UI/Popup_Bg", imageType="Sliced")]),
        value("Info", (0, 0), (540, 60), 30, INK),
        node("Input", rect((0, -90), (500, 80)), [img("Sprite/UI/Panel", imageType="Sliced"),
                                                  {"type": "InputField", "textComponent": {"ref": "Text"},
                                                   "placeholder": {"ref": "Placeholder"}, "characterLimit": 8}], [
            value("Text", (0, 0), (470, 70), 32, INK),
            keyed("Placeholder", "Nickname_Hint", (0, 0), (470, 70), 28, "#9098A8")]),
        mbutton("ButtonNickname", S, "ButtonNickname", (0, -220), (260, 90), key="OK", fs=32),
    ], active=False),
    node("TapLoading", "fill", None, [
        node("Spinner", rect((0, -180), (120, 120)), [img("Sprite/UI/Loading")]),
        keyed("Text", "Loading", (0, -290), (400, 50), 30),
    ], active=False),
    node("DeleteAccount", "fill", None, [
        node("Dim", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.5])]),
        node("Panel", rect((0, 0), (600, 480)), [img("Sprite/UI/Popup_Bg", imageType="Sliced")], [
            keyed("Title", "DeleteAccount_Title", (0, 170), (540, 60), 38, INK),
            value("Text", (0, 40), (540, 160), 30, INK),
            mbutton("ButtonCancelDeleteStart", S, "ButtonCancelDeleteStart", (-135, -160), (250, 90),
                    key="DeleteAccount_Cancel", fs=26),
            mbutton("ButtonCloseDeleteMessage", S, "ButtonCloseDeleteMessage", (135, -160), (250, 90),
                    "Sprite/UI/Button_Gray", key="DeleteAccount_Leave", fs=26)])], active=False),
    node("ErrorMessage", "fill", None, [
        node("Dim", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.5])]),
        node("Panel", rect((0, 0), (600, 400)), [img("Sprite/UI/Popup_Bg", imageType="Sliced")], [
            value("Text", (0, 50), (540, 200), 30, INK),
            mbutton("ButtonErrorMessage", S, "ButtonErrorMessage", (0, -130), (260, 90), key="OK", fs=32)])],
         active=False),
    node("InternetCheck", rect((0, 60), (700, 80), (0.5, 0)), [img("Sprite/UI/Panel_Dark", imageType="Sliced")], [
        node("Icon", rect((-300, 0), (56, 56)), [img("Sprite/Icon/Close")]),
        value("Text", (30, 0), (600, 70), 26)], active=False),
])
write("Scenes/Login", {"roots": [canvas([
    node("Background", "fill", [img("Sprite/UI/White", color=[0.1, 0.12, 0.2, 1])]),
    login_screen, node("UIScreen", "fill"), node("UIPopup", "fill")])]})

# ---------------------------------------------------------------- scene "Main"
M = "/UI/Main"
PAGES = ["PageShop", "PageTurret", "PageStage", "PageBattle", "PageRank"]
BAR = [("ButtonShop", "Shop", "Lobby_Shop"), ("ButtonTurret", "Turret", "Lobby_Deck"),
       ("ButtonStage", "Stage", "Lobby_Stage"), ("ButtonBattle", "Battle", "Lobby_Battle"),
       ("ButtonRank", "Rank", "Lobby_Rank")]
BAR_X = [-280, -150, 0, 150, 280]
# Pages fill the screen between the top bar (90) and the bottom bar (150).
PAGE_RECT = {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "pos": [0, 30], "size": [0, -240]}


def mark(name="Mark", pos=(40, 30)):
    return node(name, rect(pos, (28, 28)), [img("Sprite/Icon/Heart", color=[1, 0.3, 0.3, 1])], active=False)


# The stage list: rows of five stage buttons, recycled as the list moves.
ROWS, ROW_H, PER_ROW = 6, 190, 5
BTN_X = [-240, -120, 0, 120, 240]
rows = []
for r in range(ROWS):
    btns = []
    for i in range(PER_ROW):
        btns.append(node("Stage%d" % i, rect((BTN_X[i], 0), (100, 100)), [
            img("Sprite/UI/Button_Blue", imageType="Sliced"),
            {"type": "Button", "target": {"ref": "."}, "method": "startGame"},
            {"type": "ButtonManager", "_text": {"ref": "Number"}, "_buttonImage": {"ref": "."},
             "_spriteLock": {"sprite": "Sprite/UI/Button_Gray"},
             "_spriteOpen": [{"sprite": "Sprite/UI/Button_Blue"}, {"sprite": "Sprite/UI/Button_Green"},
                             {"sprite": "Sprite/UI/Button_Yellow"}, {"sprite": "Sprite/UI/Button_Red"}]}],
            [value("Number", (0, -10), (96, 60), 36)]))
    rows.append(node("Row%d" % r, rect((0, -r * ROW_H), (720, ROW_H), (0.5, 1), pivot=(0.5, 1)), [
        {"type": "ButtonIndexManager", "_isRequireReverse": True,
         "_buttons": [{"ref": "Stage%d" % i} for i in range(PER_ROW)],
         "_buttonPositions": [[x, 0] for x in BTN_X], "_guideLine": {"ref": "Guide"}}],
        [node("Guide", rect((-300, ROW_H / 2), (12, ROW_H - 40)), [img("Sprite/UI/White", color=[1, 1, 1, 0.35])])]
        + btns))
stage_list = node("StageList", rect((0, -120), (720, 500), (0.5, 0.5)), [img("Sprite/UI/White", color=[0, 0, 0, 0.15]),
                                                                          {"type": "Mask"}], [
    node("Content", rect((0, 0), (720, ROWS * ROW_H), (0.5, 1), pivot=(0.5, 1)), [
        img("Sprite/UI/White", color=[0, 0, 0, 0]),
        {"type": "ScrollController", "_viewPort": {"ref": ".."}, "_maxIndex": 1000 // PER_ROW - ROWS,
         "_indexManager": [{"ref": "Row%d" % r} for r in range(ROWS)]}], rows)])

P2 = M + "/Pages/PageStage"
page_stage = node("PageStage", PAGE_RECT, [{
    "type": "PageStage", "mUserinfo": {"ref": "Header/UserInfo"},
    "m_UiTurrets": [{"ref": "Deck/Slot%d/Turret" % i} for i in range(5)],
    "m_ImgTurretRanks": [{"ref": "Deck/Slot%d" % i} for i in range(5)], "m_SprTurretRanks": GRADES,
    "m_TextCoin": {"ref": "Header/Coin/Text"}, "m_TextRuby": {"ref": "Header/Ruby/Text"},
    "m_TextInfinityScore": {"ref": "Infinity/Best"}, "m_RankBox": {"ref": "StarBox/On"},
    "m_RankBoxFill": {"ref": "StarBox/On/Bar/Fill"}, "m_RankBoxText": {"ref": "StarBox/On/Text"},
    "m_OffRankBox": {"ref": "StarBox/Off"}, "m_OffRankBoxFill": {"ref": "StarBox/Off/Bar/Fill"},
    "m_OffRankBoxText": {"ref": "StarBox/Off/Text"}}], [
    node("Header", rect((0, -50), (700, 100), (0.5, 1)), None, [
        user_info("UserInfo", M, (-180, 0)),
        amount("Coin", "Coin", (110, 22), (200, 46), 26),
        amount("Ruby", "Ruby", (110, -28), (200, 46), 26),
        button("ButtonRubyCoin", M, (250, 0), (70, 70), "Sprite/UI/Button_Yellow", icon="Sprite/Icon/Plus")]),
    node("Deck", rect((0, -170), (700, 110), (0.5, 1)), [img("Sprite/UI/Panel_Dark", imageType="Sliced")],
         [uiturret("Slot%d" % i, (-260 + i * 130, 0), (100, 100)) for i in range(5)]),
    node("Infinity", rect((-170, -275), (340, 80), (0.5, 1)), [img("Sprite/UI/Panel_Dark", imageType="Sliced")], [
        keyed("Label", "Lobby_InfinityBest", (0, 18), (320, 36), 22, "#C0C8E0"),
        value("Best", (0, -16), (320, 40), 30, "#FFE080")]),
    button("ButtonInfinity", M, (170, -275), (300, 80), "Sprite/UI/Button_Blue", key="Lobby_Infinity", fs=28,
           amin=(0.5, 1)),
    node("StarBox", rect((0, 90), (700, 90), (0.5, 0)), [img("Sprite/UI/Panel_Dark", imageType="Sliced")], [
        node("On", rect((0, 0), (700, 90)), None, [
            node("Icon", rect((-300, 0), (64, 64)), [img("Sprite/Icon/Box")]),
            node("Bar", rect((0, 0), (420, 30)), [img("Sprite/UI/Bar_Bg", imageType="Sliced")],
                 [node("Fill", rect((0, 0), (420, 30)), [img("Sprite/UI/Bar_Fill", imageType="Filled",
                                                             fillMethod="Horizontal", fillAmount=1)])]),
            value("Text", (0, 0), (420, 30), 22),
            button("ButtonRewardBox", M, (280, 0), (110, 70), "Sprite/UI/Button_Yellow", key="Lobby_Open", fs=24)],
            active=False),
        node("Off", rect((0, 0), (700, 90)), None, [
            node("Icon", rect((-300, 0), (64, 64)), [img("Sprite/Icon/Star")]),
            node("Bar", rect((0, 0), (420, 30)), [img("Sprite/UI/Bar_Bg", imageType="Sliced")],
                 [node("Fill", rect((0, 0), (420, 30)), [img("Sprite/UI/Bar_Fill", imageType="Filled",
                                                             fillMethod="Horizontal", fillAmount=0)])]),
            value("Text", (0, 0), (420, 30), 22)])]),
    stage_list,
])

rank_rows = [rank_row("Row%d" % i, (0, -i * 195)) for i in range(30)]
page_rank = node("PageRank", PAGE_RECT, [{
    "type": "PageRank", "m_Tabs": [{"ref": "Tabs/ButtonTotal"}, {"ref": "Tabs/ButtonPvp"},
                                   {"ref": "Tabs/ButtonInfinity"}],
    "m_ColorClick": "#FFFFFF", "m_ColorNone": "#808080",
    "m_Scroll_Infos": [{"ref": "List/Content/Row%d" % i} for i in range(30)], "_rtContent": {"ref": "List/Content"},
    "m_My_RankInfo": {"ref": "Mine"}, "mUserinfo": {"ref": "Header/UserInfo"},
    "m_TextCoin": {"ref": "Header/Coin/Text"}, "m_TextRuby": {"ref": "Header/Ruby/Text"},
    "m_Text_Counting": {"ref": "Counting"}, "_textTime": {"ref": "Tabs/Time"}}], [
    node("Header", rect((0, -50), (700, 100), (0.5, 1)), None, [
        user_info("UserInfo", M, (-180, 0)),
        amount("Coin", "Coin", (180, 22), (240, 46), 26),
        amount("Ruby", "Ruby", (180, -28), (240, 46), 26)]),
    node("Tabs", rect((0, -150), (700, 80), (0.5, 1)), None, [
        button("ButtonTotal", "../..", (-250, 0), (180, 70), "Sprite/UI/Button_Blue", key="Rank_Total", fs=24),
        button("ButtonPvp", "../..", (-60, 0), (180, 70), "Sprite/UI/Button_Blue", key="Rank_Pvp", fs=24),
        button("ButtonInfinity", "../..", (130, 0), (180, 70), "Sprite/UI/Button_Blue", key="Rank_Infinity", fs=24),
        button("ButtonToolTip", "../..", (290, 0), (70, 70), "Sprite/UI/Button_Gray", icon="Sprite/Icon/Quest"),
        value("Time", (250, -60), (200, 36), 24, "#FFE080")]),
    node("List", rect((0, 30), (700, 720), (0.5, 0.5)), [img("Sprite/UI/White", color=[0, 0, 0, 0.15]),
                                                          {"type": "Mask"},
                                                          {"type": "ScrollRect", "content": {"ref": "Content"},
                                                           "vertical": True, "horizontal": False}], [
        node("Content", rect((0, 0), (700, 30 * 195), (0.5, 1), pivot=(0.5, 1)), None, rank_rows)]),
    rank_row("Mine", (0, 60), amin=(0.5, 0), pivot=(0.5, 0)),
    numbered("Counting", 353, (0, 0), (400, 50), 30, active=False) if False else
    node("Counting", rect((0, 0), (400, 50)), [txt(30), {"type": "LanguageText", "Index": 353}], active=False),
])


def empty_page(name, key, icon):
    return node(name, PAGE_RECT, [{"type": name}], [
        node("Icon", rect((0, 80), (160, 160)), [img("Sprite/Icon/" + icon)]),
        keyed("Title", key, (0, -40), (600, 60), 40)], active=False)


page_battle = empty_page("PageBattle", "Lobby_Battle", "Battle")
# The PvP entry: the main screen asks the server whether matches are open.
page_battle["children"].append(button("ButtonVs", M, (0, -200), (320, 110), "Sprite/UI/Button_Red", key="Lobby_Vs",
                                      fs=34))
pages = [empty_page("PageShop", "Lobby_Shop", "Shop"), empty_page("PageTurret", "Lobby_Deck", "Turret"),
         page_stage, page_battle, page_rank]
pages[4]["active"] = False

bar_buttons = []
for i, (bname, icon, key) in enumerate(BAR):
    bar_buttons.append(node(bname, rect((BAR_X[i], 20), (130, 110), (0.5, 0.5)), [
        img("Sprite/UI/Panel_Dark", imageType="Sliced"), bscript(M)], [
        # The icon and the caption move about their own points: the upper and the lower part.
        node("Icon", rect((0, 0), (56, 56), (0.5, 0.62)), [img("Sprite/Icon/" + icon)]),
        keyed("Text", key, (0, -15), (130, 30), 20, amin=(0.5, 0.3)),
        mark("Mark", (45, 40))]))

main = node("Main", "fill", [{
    "type": "ScreenMain", "mPages": [{"ref": "Pages/" + p} for p in PAGES],
    "mBottomBtns": [{"ref": "BottomBar/" + b[0]} for b in BAR],
    "mBottomBtnIcons": [{"ref": "BottomBar/%s/Icon" % b[0]} for b in BAR],
    "mBottomBtnTexts": [{"ref": "BottomBar/%s/Text" % b[0]} for b in BAR],
    "sprSelect": {"sprite": "Sprite/UI/Button_Blue"}, "sprNoSelect": {"sprite": "Sprite/UI/Panel_Dark"},
    "m_Title": {"ref": "Title"}, "_notificationMail": {"ref": "TopBar/ButtonMail/Mark"},
    "_notificationStageQuest": {"ref": "Pages/PageStage/StarBox/Mark"},
    "_notificationDayQuest": {"ref": "TopBar/ButtonQuest/Mark"},
    "_notificationTurretUpQuest": {"ref": "BottomBar/ButtonTurret/UpMark"},
    "_notificationPages": [{"ref": "BottomBar/%s/Mark" % b[0]} for b in BAR],
    "m_OpenBox": {"ref": "OpenBox"}, "m_Rt_ShopContent": {"ref": "Pages/PageShop"},
    "m_Tutorials": [{"ref": "Tutorial%d" % i} for i in range(3)], "m_TutorialBg": {"ref": "TutorialBg"},
    "m_ScrollController": {"ref": "Pages/PageStage/StageList/Content"}}], [
    node("Pages", "fill", None, pages),
    node("TopBar", rect((0, -40), (720, 80), (0.5, 1)), [img("Sprite/UI/Panel_Dark", imageType="Sliced")], [
        button("ButtonGame", M, (-310, 0), (70, 70), "Sprite/UI/Button_Gray", icon="Sprite/Icon/Trophy"),
        button("ButtonQuest", M, (150, 0), (70, 70), "Sprite/UI/Button_Gray", icon="Sprite/Icon/Quest",
               children=[mark()]),
        button("ButtonMail", M, (230, 0), (70, 70), "Sprite/UI/Button_Gray", icon="Sprite/Icon/Mail",
               children=[mark()]),
        button("ButtonOption", M, (310, 0), (70, 70), "Sprite/UI/Button_Gray", icon="Sprite/Icon/Setting")]),
    node("BottomBar", rect((0, 70), (720, 140), (0.5, 0)), [img("Sprite/UI/Panel_Dark", imageType="Sliced")],
         bar_buttons),
    node("OpenBox", "fill", None, active=False),
    node("Title", rect((0, 200), (400, 160)), [img("Sprite/UI/Logo")], active=False),
    node("TutorialBg", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.5])], active=False),
] + [node("Tutorial%d" % i, rect((0, 0), (600, 200)), [img("Sprite/UI/Bubble", imageType="Sliced")],
          [keyed("Text", "Tutorial_Lobby%d" % i, (0, 0), (560, 160), 28, INK)], active=False) for i in range(3)])
# The star-box and deck marks sit on their own panels.
page_stage["children"][4]["children"].append(mark("Mark", (330, 30)))
bar_buttons[1]["children"].append(mark("UpMark", (-45, 40)))
write("Scenes/Main", {"roots": [canvas([
    node("Background", "fill", [img("Sprite/UI/White", color=[0.1, 0.12, 0.2, 1])]),
    main, node("UIScreen", "fill"), node("UIPopup", "fill")])]})

# ---------------------------------------------------------------- popups
write("Prefab/Popup/MessageBoxPopup", popup_frame("MessageBoxPopup", {
    "type": "MessageBoxPopup", "m_Oj_RubyBuy": {"ref": "Panel/RubyBuy"},
    "m_TextRuby_Buy": {"ref": "Panel/RubyBuy/Text"}, "m_Oj_Reward": {"ref": "Panel/Reward"},
    "m_Oj_RewardSuccess": {"ref": "Panel/Reward/Success"}, "m_TextRewardRuby": {"ref": "Panel/Reward/Success/Amount/Text"},
    "m_Oj_RewardFail": {"ref": "Panel/Reward/Fail"}, "m_TextRewardFail": {"ref": "Panel/Reward/Fail/Text"},
    "m_BuyComplete": {"ref": "Panel/BuyComplete"}, "m_TextBuyComplete": {"ref": "Panel/BuyComplete/Text"}},
    (600, 460), [
    node("RubyBuy", "fill", None, [
        value("Text", (0, 50), (540, 160), 30, INK),
        button("ButtonO", "../../..", (-130, -150), (230, 90), key="OK", fs=30),
        button("ButtonX", "../../..", (130, -150), (230, 90), "Sprite/UI/Button_Gray", key="Cancel", fs=30)]),
    node("Reward", "fill", None, [
        node("Success", "fill", None, [keyed("Title", "Reward_Received", (0, 110), (540, 60), 32, INK),
                                       amount("Amount", "Ruby", (0, 20), (260, 70), 34)]),
        node("Fail", "fill", None, [value("Text", (0, 50), (540, 160), 30, INK)]),
        button("ButtonX", "../../..", (0, -150), (230, 90), key="OK", fs=30)], active=False),
    node("BuyComplete", "fill", None, [
        value("Text", (0, 50), (540, 220), 28, INK),
        button("ButtonX", "../../..", (0, -150), (230, 90), key="OK", fs=30)], active=False)]))

write("Prefab/Popup/QuitPopup", popup_frame("QuitPopup", {"type": "QuitPopup", "m_Text_Quit": {"ref": "Panel/Text"}},
                                            (600, 440), [
    value("Text", (0, 40), (540, 140), 30, INK),
    button("ButtonOk", "../..", (-180, -140), (160, 90), "Sprite/UI/Button_Red", key="Quit_Title", fs=28),
    button("ButtonMore", "../..", (0, -140), (160, 90), "Sprite/UI/Button_Blue", key="More_Games", fs=24),
    button("ButtonClose", "../..", (180, -140), (160, 90), "Sprite/UI/Button_Gray", key="Cancel", fs=28)],
    "Quit_Title"))

write("Prefab/Popup/NotificationPopup", popup_frame("NotificationPopup", {
    "type": "NotificationPopup", "_textTitle": {"ref": "Panel/Title"}, "_textContent": {"ref": "Panel/Content"},
    "_textValue": {"ref": "Panel/Value"}}, (600, 440), [
    value("Title", (0, 160), (540, 60), 36, INK), value("Content", (0, 30), (540, 160), 28, INK),
    value("Value", (0, -90), (540, 60), 30, "#B04000")]))

write("Prefab/Popup/ErrorMessagePopup", popup_frame("ErrorMessagePopup", {
    "type": "ErrorMessagePopup", "_textErrorMessage": {"ref": "Panel/Text"}}, (600, 400), [
    value("Text", (0, 50), (540, 200), 30, INK),
    mbutton("ButtonClick", "../..", "ButtonClick", (0, -130), (240, 90), key="OK", fs=30)]))


def side_button(name, y, key, icon):
    return button(name, "../..", (0, y), (320, 100), "Sprite/UI/Button_Blue", amin=(0.5, 1),
                  children=[node("Image", rect((-110, 0), (70, 70)), [img(icon)]),
                            keyed("Label", key, (40, 0), (220, 80), 26)])


SIDE = ["Sprite/Icon/Trophy"] * 3
write("Prefab/Popup/SocalPopup", node("SocalPopup", "fill", [
    {"type": "SocalPopup", "_isPopup": True, "_panel": {"ref": "Panel"}, "m_Img_Achi": {"ref": "Panel/ButtonAchi/Image"},
     "m_Spr_Achis": [{"sprite": "Sprite/Icon/Trophy"}] * 3, "m_Img_Leader": {"ref": "Panel/ButtonLeader/Image"},
     "m_Spr_Leaders": [{"sprite": "Sprite/Icon/Rank"}] * 3, "m_ImgLogin": {"ref": "Panel/ButtonLogin/Image"},
     "m_SprSignIns": [{"sprite": "Sprite/Icon/Check"}] * 3, "m_SprSignOuts": [{"sprite": "Sprite/Icon/Back"}] * 3,
     "m_TextReward": {"ref": "Panel/ButtonStepReward/Label"}},
    {"type": "SideScroll", "_isRight": False}], [
    node("Dim", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.43529412])]),
    node("Panel", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "pos": [0, 0], "size": [380, 0]},
         [img("Sprite/UI/Panel_Dark", imageType="Sliced")], [
        keyed("Title", "Social_Title", (0, -70), (340, 60), 34, amin=(0.5, 1)),
        side_button("ButtonAchi", -160, "Social_Achievements", "Sprite/Icon/Trophy"),
        side_button("ButtonLeader", -280, "Social_Leaderboards", "Sprite/Icon/Rank"),
        side_button("ButtonLogin", -400, "Social_SignOut", "Sprite/Icon/Check"),
        button("ButtonStepReward", "../..", (0, -520), (320, 100), "Sprite/UI/Button_Yellow", amin=(0.5, 1),
               children=[node("Image", rect((-110, 0), (70, 70)), [img("Sprite/Icon/Box")]),
                         value("Label", (40, 0), (220, 80), 26)]),
        button("ButtonClose", "../..", (0, 80), (200, 80), "Sprite/UI/Button_Gray", key="Close", fs=26,
               amin=(0.5, 0))])]))

write("Prefab/Popup/AccountDeletePopup", popup_frame("AccountDeletePopup", {
    "type": "AccountDeletePopup", "_accountDelete": {"ref": "."}}, (600, 460), [
    keyed("Text", "DeleteAccount_Ask", (0, 40), (540, 180), 28, INK),
    mbutton("ButtonRequest", "../..", "ButtonRequest", (-130, -150), (230, 90), "Sprite/UI/Button_Red",
            key="DeleteAccount_Request", fs=26),
    mbutton("ButtonClose", "../..", "ButtonClose", (130, -150), (230, 90), "Sprite/UI/Button_Gray", key="Cancel",
            fs=28)], "DeleteAccount_Title", more=[{"type": "AccountDelete"}]))
write("Prefab/Popup/JoinAccountDeletePopup", popup_frame("JoinAccountDeletePopup", {
    "type": "JoinAccountDeletePopup", "_accountDelete": {"ref": "."}}, (600, 460), [
    keyed("Text", "DeleteAccount_Pending", (0, 40), (540, 180), 28, INK),
    mbutton("ButtonCancelDelete", "../..", "ButtonCancelDelete", (-130, -150), (230, 90),
            key="DeleteAccount_Cancel", fs=24),
    mbutton("ButtonClose", "../..", "ButtonClose", (130, -150), (230, 90), "Sprite/UI/Button_Gray", key="Close",
            fs=28)], "DeleteAccount_Title", more=[{"type": "AccountDelete"}]))

# The wallet's panel while a ruby call is out: it blocks the screen beneath and turns a spinner.
write("Prefab/LodingPanel", node("LodingPanel", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.35])], [
    node("Spinner", rect((0, 0), (110, 110)), [img("Sprite/UI/Loading")])]))

# ---------------------------------------------------------------- keyed messages
LANG_KEYS = ["Korean", "English", "Japanese", "ChineseSimplified", "ChineseTraditional", "German", "Italian",
             "Spanish", "French", "Indonesian", "Portuguese", "Vietnamese", "Turkish", "Thai", "Russian", "Hindi"]
SHORT = dict(zip(["ko", "en", "ja", "zhCN", "zhTW", "de", "it", "es", "fr", "id", "pt", "vi", "tr", "th", "ru", "hi"],
                 LANG_KEYS))


def msg(key, en, **tr):
    row = {"Key": key}
    for short, long_ in SHORT.items():
        row[long_] = tr.get(short, en)
    row["English"] = en
    return row


MESSAGES = [
    msg("2", "Your account will be deleted in {0} day(s).\nCancel the deletion to keep playing.",
        ko="{0}일 후 계정이 삭제됩니다.\n계속 플레이하려면 삭제를 취소하세요.", ja="{0}日後にアカウントが削除されます。\n続けるには削除を取り消してください。",
        zhCN="账号将在{0}天后删除。\n取消删除即可继续游戏。", zhTW="帳號將在{0}天後刪除。\n取消刪除即可繼續遊戲。",
        de="Dein Konto wird in {0} Tag(en) gelöscht.\nBrich die Löschung ab, um weiterzuspielen.",
        th="บัญชีของคุณจะถูกลบใน {0} วัน\nยกเลิกการลบเพื่อเล่นต่อ", hi="आपका खाता {0} दिन में हटा दिया जाएगा।\nखेलते रहने के लिए हटाना रद्द करें।"),
    msg("Nickname_Hint", "3-8 letters or digits", ko="3~8자의 글자 또는 숫자", ja="3〜8文字の文字か数字", zhCN="3-8个字母或数字",
        zhTW="3-8個字母或數字", de="3-8 Buchstaben oder Ziffern", th="ตัวอักษรหรือตัวเลข 3-8 ตัว", hi="3-8 अक्षर या अंक"),
    msg("DeleteAccount_Title", "Delete account", ko="계정 삭제", ja="アカウント削除", zhCN="删除账号", zhTW="刪除帳號",
        de="Konto löschen", th="ลบบัญชี", hi="खाता हटाएँ"),
    msg("DeleteAccount_Cancel", "Cancel deletion", ko="삭제 취소", ja="削除を取り消す", zhCN="取消删除", zhTW="取消刪除",
        de="Löschung abbrechen", th="ยกเลิกการลบ", hi="हटाना रद्द करें"),
    msg("DeleteAccount_Leave", "Sign out", ko="로그아웃", ja="サインアウト", zhCN="退出登录", zhTW="登出", de="Abmelden",
        th="ออกจากระบบ", hi="साइन आउट"),
    msg("DeleteAccount_Ask", "Delete your account?\nIt is erased after 7 days unless you cancel.",
        ko="계정을 삭제할까요?\n취소하지 않으면 7일 후 삭제됩니다.", ja="アカウントを削除しますか？\n取り消さない場合、7日後に削除されます。",
        zhCN="要删除账号吗？\n若不取消，将在7天后删除。", zhTW="要刪除帳號嗎？\n若不取消，將在7天後刪除。",
        de="Konto löschen?\nEs wird nach 7 Tagen gelöscht, wenn du nicht abbrichst.",
        th="ลบบัญชีหรือไม่?\nบัญชีจะถูกลบหลัง 7 วันหากไม่ยกเลิก", hi="अपना खाता हटाएँ?\nरद्द न करने पर 7 दिन बाद मिटा दिया जाएगा।"),
    msg("DeleteAccount_Request", "Delete", ko="삭제", ja="削除", zhCN="删除", zhTW="刪除", de="Löschen", th="ลบ",
        hi="हटाएँ"),
    msg("DeleteAccount_Pending", "Your account is waiting to be deleted.", ko="계정 삭제가 예정되어 있습니다.",
        ja="アカウントの削除が予定されています。", zhCN="您的账号正等待删除。", zhTW="您的帳號正等待刪除。",
        de="Dein Konto wartet auf die Löschung.", th="บัญชีของคุณกำลังรอการลบ", hi="आपका खाता हटाए जाने की प्रतीक्षा में है।"),
    msg("Lobby_Shop", "Shop", ko="상점", ja="ショップ", zhCN="商店", zhTW="商店", de="Shop", th="ร้านค้า", hi="दुकान"),
    msg("Lobby_Deck", "Deck", ko="덱", ja="デッキ", zhCN="卡组", zhTW="牌組", de="Deck", th="เด็ค", hi="डेक"),
    msg("Lobby_Stage", "Stage", ko="스테이지", ja="ステージ", zhCN="关卡", zhTW="關卡", de="Level", th="ด่าน", hi="स्टेज"),
    msg("Lobby_Battle", "Battle", ko="대전", ja="対戦", zhCN="对战", zhTW="對戰", de="Duell", th="ต่อสู้", hi="मुकाबला"),
    msg("Lobby_Vs", "Find a match", ko="대전 찾기", ja="対戦を探す", zhCN="寻找对战", zhTW="尋找對戰", de="Gegner suchen",
        th="หาคู่ต่อสู้", hi="मुकाबला खोजें"),
    msg("Lobby_Rank", "Ranking", ko="랭킹", ja="ランキング", zhCN="排行", zhTW="排行", de="Rangliste", th="อันดับ",
        hi="रैंकिंग"),
    msg("Lobby_Infinity", "Infinity", ko="무한 모드", ja="無限モード", zhCN="无限模式", zhTW="無限模式", de="Endlos",
        th="โหมดไม่สิ้นสุด", hi="अनंत मोड"),
    msg("Lobby_InfinityBest", "Infinity best", ko="무한 모드 최고 기록", ja="無限モード最高記録", zhCN="无限模式最佳",
        zhTW="無限模式最佳", de="Endlos-Bestwert", th="สถิติโหมดไม่สิ้นสุด", hi="अनंत मोड सर्वश्रेष्ठ"),
    msg("Lobby_Open", "Open", ko="열기", ja="開ける", zhCN="打开", zhTW="打開", de="Öffnen", th="เปิด", hi="खोलें"),
    msg("Rank_Total", "Total", ko="종합", ja="総合", zhCN="综合", zhTW="綜合", de="Gesamt", th="รวม", hi="कुल"),
    msg("Rank_Pvp", "PvP", ko="PvP", ja="PvP", th="PvP", hi="PvP"),
    msg("Rank_Infinity", "Infinity", ko="무한", ja="無限", zhCN="无限", zhTW="無限", de="Endlos", th="ไม่สิ้นสุด",
        hi="अनंत"),
    msg("More_Games", "More", ko="더보기", ja="その他", zhCN="更多", zhTW="更多", de="Mehr", th="เพิ่มเติม", hi="और"),
    msg("Reward_Received", "Reward received", ko="보상 획득", ja="報酬獲得", zhCN="获得奖励", zhTW="獲得獎勵",
        de="Belohnung erhalten", th="ได้รับรางวัล", hi="इनाम मिला"),
    msg("Social_Title", "Game services", ko="게임 서비스", ja="ゲームサービス", zhCN="游戏服务", zhTW="遊戲服務",
        de="Spieldienste", th="บริการเกม", hi="गेम सेवाएँ"),
    msg("Social_Achievements", "Achievements", ko="업적", ja="実績", zhCN="成就", zhTW="成就", de="Erfolge",
        th="ความสำเร็จ", hi="उपलब्धियाँ"),
    msg("Social_Leaderboards", "Leaderboards", ko="리더보드", ja="リーダーボード", zhCN="排行榜", zhTW="排行榜",
        de="Bestenlisten", th="กระดานผู้นำ", hi="लीडरबोर्ड"),
    msg("Social_SignOut", "Sign in / out", ko="로그인 / 로그아웃", ja="サインイン / アウト", zhCN="登录 / 退出",
        zhTW="登入 / 登出", de="An- / Abmelden", th="เข้า / ออกจากระบบ", hi="साइन इन / आउट"),
    msg("Tutorial_Lobby0", "Your deck is here. Tap a turret to see it.", ko="여기가 덱입니다. 터렛을 눌러 보세요.",
        ja="ここがデッキです。タレットをタップしてみましょう。", zhCN="这里是卡组。点击炮塔查看。", zhTW="這裡是牌組。點擊砲塔查看。",
        de="Hier ist dein Deck. Tippe auf einen Turm.", th="นี่คือเด็คของคุณ แตะป้อมเพื่อดู", hi="यह आपका डेक है। किसी टरेट पर टैप करें।"),
    msg("Tutorial_Lobby1", "Upgrade it with your coins.", ko="코인으로 강화하세요.", ja="コインで強化しましょう。",
        zhCN="用金币升级它。", zhTW="用金幣升級它。", de="Verbessere ihn mit Münzen.", th="อัปเกรดด้วยเหรียญ",
        hi="सिक्कों से इसे अपग्रेड करें।"),
    msg("Tutorial_Lobby2", "Now pick your next stage!", ko="이제 다음 스테이지를 고르세요!", ja="次のステージを選びましょう！",
        zhCN="现在选择下一关吧！", zhTW="現在選擇下一關吧！", de="Wähle jetzt dein nächstes Level!", th="เลือกด่านถัดไปเลย!",
        hi="अब अपना अगला स्टेज चुनें!"),
]
# The progression screens (lesson, help pages, pause, agreement and consent) share these helpers.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import progress_layouts  # noqa: E402
MESSAGES += progress_layouts.build(sys.modules[__name__])
msg_path = os.path.join(ROOT, "Text/LocalizingMessages.json")
data = json.load(open(msg_path, encoding="utf-8"))
by_key = {m["Key"]: m for m in data["Message"]}
for m in MESSAGES:
    by_key[m["Key"]] = m
data["Message"] = list(by_key.values())
with open(msg_path, "w", encoding="utf-8") as f:
    json.dump(data, f, indent=1, ensure_ascii=False)
    f.write("\n")
print("lobby layouts written", file=sys.stderr)
