#!/usr/bin/env python3
"""Writes the lobby's layouts under resources/ (checked in; run again after editing this file): the
sign-in scene "Login", the main scene "Main" with its pages and stage list, the system popups, the social
menu, the account-deletion popups and the wallet's loading panel; and the lobby's keyed messages into
Text/LocalizingMessages.json. Every text a player reads is keyed (TextLocalize), numbered (LanguageText) or
filled by code, so the layouts carry no literal words. Standard library only."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lobby_online_layouts  # noqa: E402
import box_layouts  # noqa: E402
from layout_nodes import ROOT, canvas, dump, img, node, rect  # noqa: E402,F401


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
    dump(path, data)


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


box_layouts.use(sys.modules[__name__])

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
            img("Sprite/UI/StageGrade0", imageType="Sliced"),
            {"type": "Button", "target": {"ref": "."}, "method": "startGame"},
            {"type": "ButtonManager", "_text": {"ref": "Number"}, "_buttonImage": {"ref": "."},
             "_spriteLock": {"sprite": "Sprite/UI/Button_Gray"},
             "_spriteOpen": [{"sprite": "Sprite/UI/StageGrade%d" % g} for g in range(4)]}],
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


# ---------------------------------------------------------------- the shop page
P0 = M + "/Pages/PageShop"
# Box pictures by the limited offer's box number (0 to 17), sale badges and the amount pictures.
SHOP_BOXES = ["Freepack", "StarRankpack", "PvpBronzepack", "PvpSilverpack", "PvpGoldpack", "platinumpack_package",
              "diamondpack_package", "masterpack_package", "heropack", "championpack", "Platinumpack",
              "specialpack_1box", "specialpack_2box", "specialpack_3box", "specialpack_4box", "specialpack_5box",
              "specialpack_6box", "specialpack_7box"]


def section(name, y, h, title, children, comps=None):
    kids = [node("Back", "fill", [img("Sprite/UI/Panel_Dark", imageType="Sliced")]), title] + children
    return node(name, rect((0, y), (700, h), (0.5, 1), pivot=(0.5, 1)), comps, kids)


def price_tag(name, icon, pos, size=(170, 50)):
    """A price the code writes, beside its currency's icon."""
    kids = [node("Icon", rect((-size[0] / 2 + 24, 0), (36, 36)), [img("Sprite/Icon/" + icon)]),
            value("Text", (18, 0), (size[0] - 50, size[1]), 26)]
    return node(name, rect(pos, size), [img("Sprite/UI/Panel", imageType="Sliced", color=[0.15, 0.17, 0.25, 1])],
                kids)


def sold_out(name="SoldOut", size=(200, 200)):
    return node(name, rect((0, 0), size), [img("Sprite/UI/White", color=[0, 0, 0, 0.6])],
                [node("Check", rect((0, 0), (80, 80)), [img("Sprite/Icon/Check")]),
                 keyed("Label", "Shop_SoldOut", (0, -60), (size[0], 40), 26, "#FFE080")], active=False)


# The limited offer: gold or rubies beside a box (or rubies and gold), its prices, countdown and sold-out cover.
LP = P0 + "/List/Content/Limit"
limit = section("Limit", 0, 330, value("Title", (-45, -30), (440, 44), 24, "#FFE080", amin=(0.5, 1)), [
    node("Sale", rect((-300, -30), (70, 70), (0.5, 1)), [img("Sprite/Icon/Star")]),
    node("Timer", rect((240, -30), (200, 40), (0.5, 1)), None, [
        node("Icon", rect((-80, 0), (32, 32)), [img("Sprite/Icon/Time")]), value("Text", (20, 0), (160, 40), 24)]),
    node("CoinBox", rect((-150, 15), (220, 160)), None, [
        node("Amount%d" % i, rect((0, 20), (60 + 20 * i, 60 + 20 * i)), [img("Sprite/Icon/Coin")], active=i == 0)
        for i in range(4)] + [keyed("Info", "Shop_Gold", (0, -50), (220, 30), 20, "#C0C8E0"),
                              value("Text", (0, -78), (220, 34), 28, "#FFE080")]),
    node("RubyBox", rect((150, 15), (220, 160)), None, [
        node("Amount%d" % i, rect((0, 20), (60 + 20 * i, 60 + 20 * i)), [img("Sprite/Icon/Ruby")], active=i == 0)
        for i in range(3)] + [keyed("Info", "Shop_Ruby", (0, -50), (220, 30), 20, "#C0C8E0"),
                              value("Text", (0, -78), (220, 34), 28, "#FF90B0")], active=False),
    node("Box", rect((150, 15), (220, 160)), None, [
        button("BoxPackage", LP, (0, 20), (120, 120), "Sprite/UI/Panel",
               children=[node("Image", rect((0, 0), (110, 110)), [img("Sprite/Box/specialpack_1box")])]),
        value("Info", (0, -62), (300, 60), 20, "#C0C8E0"),
        value("Text", (0, -90), (220, 30), 20, "#C0C8E0")]),
    button("ButtonLimit", LP, (0, 45), (300, 70), "Sprite/UI/Button_Yellow", amin=(0.5, 0), children=[
        node("Icon", rect((-110, 0), (40, 40)), [img("Sprite/Icon/Ruby")]),
        value("Price", (10, 0), (200, 60), 32)]),
    node("Was", rect((240, 45), (140, 40), (0.5, 0)), None, [
        node("Icon", rect((-50, 0), (28, 28)), [img("Sprite/Icon/Ruby", color=[1, 1, 1, 0.6])]),
        value("Text", (15, 0), (100, 36), 24, "#A0A8B8"),
        node("Line", rect((0, 0), (130, 3)), [img("Sprite/UI/White", color=[0.9, 0.3, 0.3, 1])])]),
    sold_out("SoldOut", (700, 330)),
    mark("Mark", (330, 150)),
], [{"type": "LimitPack", "m_Text_BuyPrice": {"ref": "ButtonLimit/Price"}, "m_Text_SaleBuyPrice": {"ref": "Was/Text"},
     "m_TextTitle": {"ref": "Title"}, "m_TextSeverTimer": {"ref": "Timer/Text"}, "m_Soldout": {"ref": "SoldOut"},
     "m_TextBoxInfo": {"ref": "Box/Info"}, "m_Oj_Box": {"ref": "Box"}, "m_ImgBox": {"ref": "Box/BoxPackage/Image"},
     "m_SprBoxs": [{"sprite": "Sprite/Box/" + b} for b in SHOP_BOXES], "m_Text_Box": {"ref": "Box/Text"},
     "m_TextRubyInfo": {"ref": "RubyBox/Info"}, "m_Oj_RubyBox": {"ref": "RubyBox"},
     "m_Text_RubyBox": {"ref": "RubyBox/Text"}, "m_RubyScaleImgs": [{"ref": "RubyBox/Amount%d" % i} for i in range(3)],
     "m_TextCoinInfo": {"ref": "CoinBox/Info"}, "m_Oj_CoinBox": {"ref": "CoinBox"},
     "m_Text_CoinBox": {"ref": "CoinBox/Text"}, "m_CoinScaleImgs": [{"ref": "CoinBox/Amount%d" % i} for i in range(4)],
     "m_ImgSale": {"ref": "Sale"}, "m_SprSales": [{"sprite": "Sprite/Icon/Star"}, {"sprite": "Sprite/Icon/Heart"},
                                                   {"sprite": "Sprite/Icon/Trophy"}],
     "m_notificationLimit": {"ref": "Mark"}}])


def today_slot(k):
    pos = (-230 + (k % 3) * 230, -75 - (k // 3) * 225)
    kids = [node("Back", rect((0, 10), (200, 200)), [img("Sprite/Turret/GradeBack_0")])]
    if k == 0:
        kids += [node("Box", rect((0, 30), (120, 120)), [img("Sprite/Box/Freepack")]),
                 node("Video", rect((0, -65), (170, 50)), [img("Sprite/UI/Button_Green", imageType="Sliced")],
                      [node("Icon", rect((-55, 0), (40, 40)), [img("Sprite/Icon/Ad")]),
                       keyed("Label", "Shop_Free", (20, 0), (110, 44), 24)])]
    else:
        kids += [node("Turret", rect((0, 30), (120, 120)), [img("Sprite/Turret/Turret_00"),
                                                             {"type": "UiTurret", "mImgTurret": {"ref": "."},
                                                              "mSprTurrets": TURRETS}]),
                 value("Value", (60, 75), (80, 36), 26, "#FFFFFF"),
                 price_tag("Coin", "Coin", (0, -65)), price_tag("Ruby", "Ruby", (0, -65))]
        kids[-1]["active"] = False
    kids.append(sold_out("SoldOut", (200, 215)))
    comp = {"type": "TodayBox", "Index": k, "m_SoldOut": {"ref": "SoldOut"}, "_imgTier": {"ref": "Back"},
            "_sprBackTier": GRADES}
    if k > 0:
        comp.update({"m_UiTurret": {"ref": "Turret"}, "m_RubyBtn": {"ref": "Ruby"}, "m_TextRuby": {"ref": "Ruby/Text"},
                     "m_CoinBtn": {"ref": "Coin"}, "m_TextCoin": {"ref": "Coin/Text"}, "m_Value": {"ref": "Value"}})
    return node("ButtonEvery%d" % (k + 1), rect(pos, (200, 215), (0.5, 1), pivot=(0.5, 1)),
                [img("Sprite/UI/Panel", imageType="Sliced", color=[0.2, 0.23, 0.33, 1]), bscript(P0), comp], kids)


every = section("Every", -350, 560, value("Title", (0, -30), (400, 44), 30, "#FFE080", amin=(0.5, 1)), [
    node("Timer", rect((240, -30), (200, 40), (0.5, 1)), None, [
        node("Icon", rect((-80, 0), (32, 32)), [img("Sprite/Icon/Time")]), value("Text", (20, 0), (160, 40), 24)]),
    button("ButtonReflash", P0, (-250, -30), (170, 50), "Sprite/UI/Button_Blue", amin=(0.5, 1), children=[
        node("Icon", rect((-55, 0), (36, 36)), [img("Sprite/Icon/Ad")]), keyed("Label", "Shop_Reroll", (20, 0), (110, 44), 22)]),
] + [today_slot(k) for k in range(6)] + [mark("Mark", (-110, 130))],
    [{"type": "EveryPack", "m_TextTitle": {"ref": "Title"}, "m_TextSeverTimer": {"ref": "Timer/Text"},
      "m_TodayBoxs": [{"ref": "ButtonEvery%d" % (k + 1)} for k in range(6)], "m_notificationEvery": {"ref": "Mark"}}])
# The free pack's badge sits on its slot, above it.
every["children"][-1]["rect"] = rect((-320, -85), (28, 28), (0.5, 1))


def pack_row(prefix, count, y, icons, price_icon="Ruby"):
    row = []
    step = 700 // count
    for i in range(count):
        x = -350 + step // 2 + i * step
        kids = [node("Icon", rect((0, 35), (90, 90)), [img(icons[i])])]
        kids.append(value("Amount", (0, -25), (step - 20, 34), 24))
        kids.append(price_tag("Price", price_icon, (0, -65), (step - 30, 44)))
        row.append(node("%s%d" % (prefix, i + 1), rect((x, y), (step - 16, 200), (0.5, 1), pivot=(0.5, 1)),
                        [img("Sprite/UI/Panel", imageType="Sliced", color=[0.2, 0.23, 0.33, 1]), bscript(P0)], kids))
    return row


turret_boxes = section("TurretBoxes", -930, 290, value("Title", (0, -30), (500, 44), 30, "#FFE080", amin=(0.5, 1)),
                       pack_row("ButtonTurretBox", 3, -70, ["Sprite/Box/Platinumpack", "Sprite/Box/Diamondpack",
                                                            "Sprite/Box/Masterpack"]) + [
                           button("ButtonNoticeTurret", P0, (310, -30), (56, 56), "Sprite/UI/Button_Gray",
                                  amin=(0.5, 1), icon="Sprite/Icon/Quest")],
                       [{"type": "TurretBoxPack", "m_TextTitle": {"ref": "Title"},
                         "m_TextBoxNames": [{"ref": "ButtonTurretBox%d/Amount" % (i + 1)} for i in range(3)]}])
items = section("Items", -1240, 290, value("Title", (-100, -30), (400, 44), 30, "#FFE080", amin=(0.5, 1)),
                pack_row("ButtonItemPack", 3, -70, ["Sprite/Icon/Fast"] * 3) + [
                    node("Owned", rect((220, -30), (180, 44), (0.5, 1)), None, [
                        node("Icon", rect((-60, 0), (36, 36)), [img("Sprite/Icon/Fast")]),
                        value("Text", (20, 0), (120, 40), 26)])],
                [{"type": "ItemPack", "m_TextTitle": {"ref": "Title"}, "_textItemCount": {"ref": "Owned/Text"},
                  "m_TextThunders": [{"ref": "ButtonItemPack%d/Amount" % (i + 1)} for i in range(3)]}])
gold = section("Gold", -1550, 290, value("Title", (0, -30), (400, 44), 30, "#FFE080", amin=(0.5, 1)),
               pack_row("ButtonGoldPack", 3, -70, ["Sprite/Icon/Coin"] * 3),
               [{"type": "GoldPack", "m_TextTitle": {"ref": "Title"},
                 "m_TextCoinNames": [{"ref": "ButtonGoldPack%d/Amount" % (i + 1)} for i in range(3)]}])
rubies = section("Rubies", -1860, 500, value("Title", (0, -30), (400, 44), 30, "#FFE080", amin=(0.5, 1)),
                 pack_row("ButtonRubyPack", 3, -70, ["Sprite/Icon/Ruby"] * 3, "Ad") +
                 [dict(n, name="ButtonRubyPack%d" % (i + 4)) for i, n in enumerate(
                     pack_row("ButtonRubyPack", 3, -280, ["Sprite/Icon/Ruby"] * 3, "Ad"))],
                 [{"type": "RubyPack", "m_TextTitle": {"ref": "Title"},
                   "m_TextRubyCnts": [{"ref": "ButtonRubyPack%d/Amount" % (i + 1)} for i in range(6)],
                   "m_TextRubyPrices": [{"ref": "ButtonRubyPack%d/Price/Text" % (i + 1)} for i in range(6)]}])
# The store's price tags carry a plain frame instead of a currency icon.
for b in rubies["children"][2:]:
    b["children"][-1]["children"][0]["components"] = [img("Sprite/Icon/Shop")]

SHOP_H = 2380
page_shop = node("PageShop", PAGE_RECT, [{
    "type": "PageShop", "mUserinfo": {"ref": "Header/UserInfo"}, "m_TextRuby": {"ref": "Header/Ruby/Text"},
    "m_TextCoin": {"ref": "Header/Coin/Text"}, "m_LimitPack": {"ref": "List/Content/Limit"},
    "m_TodayBoxs": [{"ref": "List/Content/Every/ButtonEvery%d" % (k + 1)} for k in range(6)],
    "m_Oj_LimitPack": {"ref": "List/Content/Limit"}, "m_Oj_EveryPack": {"ref": "List/Content/Every"},
    "uiTurrets": [], "m_Content": {"ref": "List/Content"}, "m_CoinSectionY": 1230, "m_RubySectionY": 1450}], [
    node("Header", rect((0, -50), (700, 100), (0.5, 1)), None, [
        user_info("UserInfo", M, (-180, 0)),
        amount("Coin", "Coin", (110, 22), (200, 46), 26),
        amount("Ruby", "Ruby", (110, -28), (200, 46), 26),
        button("ButtonRubyCoin", M, (250, 0), (70, 70), "Sprite/UI/Button_Yellow", icon="Sprite/Icon/Plus")]),
    node("List", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -110],
                  "size": [700, -110]}, [img("Sprite/UI/White", color=[0, 0, 0, 0.15]), {"type": "Mask"},
                                          {"type": "ScrollRect", "content": {"ref": "Content"}, "vertical": True,
                                           "horizontal": False}], [
        node("Content", rect((0, 0), (700, SHOP_H), (0.5, 1), pivot=(0.5, 1)), None,
             [limit, every, turret_boxes, items, gold, rubies])]),
], active=False)

# The PvP page with its box slots and map of the day; its battle button is the main screen's entry into matches.
page_battle = lobby_online_layouts.page_battle(sys.modules[__name__], M)
pages = [page_shop, box_layouts.page_turret(M, PAGE_RECT),
         page_stage, page_battle, page_rank]
pages[4]["active"] = False

bar_buttons = []
for i, (bname, icon, key) in enumerate(BAR):
    bar_buttons.append(node(bname, rect((BAR_X[i], 20), (130, 110), (0.5, 0.5)), [
        img("Sprite/UI/Panel_Dark", imageType="Sliced"), bscript(M)], [
        # The icon and the caption move about their own points: the upper and the lower part. The page's mark
        # sits on the icon's corner, so it moves with the icon when the button is chosen.
        node("Icon", rect((0, 0), (56, 56), (0.5, 0.62)), [img("Sprite/Icon/" + icon)], [mark("Mark", (26, 24))]),
        keyed("Text", key, (0, -15), (130, 30), 20, amin=(0.5, 0.3))]))

main = node("Main", "fill", [{
    "type": "ScreenMain", "mPages": [{"ref": "Pages/" + p} for p in PAGES],
    "mBottomBtns": [{"ref": "BottomBar/" + b[0]} for b in BAR],
    "mBottomBtnIcons": [{"ref": "BottomBar/%s/Icon" % b[0]} for b in BAR],
    "mBottomBtnTexts": [{"ref": "BottomBar/%s/Text" % b[0]} for b in BAR],
    "sprSelect": {"sprite": "Sprite/UI/Button_Blue"}, "sprNoSelect": {"sprite": "Sprite/UI/Panel_Dark"},
    "m_Title": {"ref": "Title"}, "_notificationMail": {"ref": "TopBar/ButtonMail/Mark"},
    "_notificationStageQuest": {"ref": "Pages/PageStage/StarBox/Mark"},
    "_notificationDayQuest": {"ref": "TopBar/ButtonQuest/Mark"},
    "_notificationTurretUpQuest": {"ref": "BottomBar/ButtonTurret/Icon/UpMark"},
    "_notificationPages": [{"ref": "BottomBar/%s/Icon/Mark" % b[0]} for b in BAR],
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
    box_layouts.open_box(M),
    # The title greets the player for a moment; it never stands in the way of a tap.
    node("Title", rect((0, 200), (400, 160)), [img("Sprite/UI/Logo", raycastTarget=False)], active=False),
    node("TutorialBg", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.5])], active=False),
] + [node("Tutorial%d" % i, rect((0, 0), (600, 200)), [img("Sprite/UI/Bubble", imageType="Sliced")],
          [keyed("Text", "Tutorial_Lobby%d" % i, (0, 0), (560, 160), 28, INK)], active=False) for i in range(3)])
# The star-box and deck marks sit on their own panels.
page_stage["children"][4]["children"].append(mark("Mark", (330, 30)))
bar_buttons[1]["children"][0]["children"].append(mark("UpMark", (-26, 24)))
box_layouts.tutorial_buttons(main)
# The rank-quest marks sit on the rank headers of the pages; the offer and free-box marks are the shop
# page's own (its sections take them down), and today's box widgets are the shop page's slots.
def child(n, name):
    return next(c for c in n["children"] if c["name"] == name)


main_screen = main["components"][0]
main_screen["_notificationRankQuest"] = []
for page in (page_stage, page_rank, page_shop):
    child(child(page, "Header"), "UserInfo")["children"].append(mark("RankQuestMark", (150, 30)))
    main_screen["_notificationRankQuest"].append({"ref": "Pages/%s/Header/UserInfo/RankQuestMark" % page["name"]})
main_screen["_notificationLimit"] = {"ref": "Pages/PageShop/List/Content/Limit/Mark"}
main_screen["_notificationDay"] = {"ref": "Pages/PageShop/List/Content/Every/Mark"}
main_screen["m_TodayBoxs"] = [{"ref": "Pages/PageShop/List/Content/Every/ButtonEvery%d" % (k + 1)} for k in range(6)]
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

# The store stand-in's own question before a purchase: the product, its price, buy, cancel, and a test failure.
write("Prefab/Popup/StorePurchasePopup", popup_frame("StorePurchasePopup", {
    "type": "StorePurchasePopup", "m_TextProduct": {"ref": "Panel/Product"}, "m_TextPrice": {"ref": "Panel/Price"}},
    (600, 460), [
    node("Icon", rect((-200, 60), (90, 90)), [img("Sprite/Icon/Shop")]),
    value("Product", (40, 80), (400, 50), 30, INK), value("Price", (40, 30), (400, 50), 34, "#B04000"),
    button("ButtonConfirm", "../..", (-180, -150), (160, 90), key="Store_Buy", fs=28),
    button("ButtonCancel", "../..", (0, -150), (160, 90), "Sprite/UI/Button_Gray", key="Cancel", fs=28),
    button("ButtonFail", "../..", (180, -150), (160, 90), "Sprite/UI/Button_Red", key="Store_Fail", fs=24)],
    "Store_Title"))

# The wallet's panel while a ruby call is out: it blocks the screen beneath and turns a spinner.
write("Prefab/LodingPanel", node("LodingPanel", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.35])], [
    node("Spinner", rect((0, 0), (110, 110)), [img("Sprite/UI/Loading")])]))

lobby_online_layouts.popups(sys.modules[__name__])
box_layouts.write_popups()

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
    msg("Shop_SoldOut", "Sold out", ko="품절", ja="売り切れ", zhCN="已售罄", zhTW="已售罄", de="Ausverkauft", th="ขายหมดแล้ว",
        hi="बिक गया"),
    msg("Shop_Gold", "Gold", ko="골드", ja="ゴールド", zhCN="金币", zhTW="金幣", de="Gold", th="ทอง", hi="सोना"),
    msg("Shop_Ruby", "Rubies", ko="루비", ja="ルビー", zhCN="红宝石", zhTW="紅寶石", de="Rubine", th="ทับทิม", hi="माणिक"),
    msg("Shop_Free", "Free", ko="무료", ja="無料", zhCN="免费", zhTW="免費", de="Gratis", th="ฟรี", hi="मुफ़्त"),
    msg("Shop_Reroll", "New items", ko="새로 고침", ja="入れ替え", zhCN="刷新", zhTW="刷新", de="Neu würfeln",
        th="สุ่มใหม่", hi="नई चीज़ें"),
    msg("Shop_NotForSale", "This item cannot be bought right now.", ko="지금은 이 상품을 구매할 수 없습니다.",
        ja="この商品は現在購入できません。", zhCN="此商品暂时无法购买。", zhTW="此商品暫時無法購買。",
        de="Dieser Artikel kann gerade nicht gekauft werden.", th="ไม่สามารถซื้อสินค้านี้ได้ในขณะนี้",
        hi="यह वस्तु अभी खरीदी नहीं जा सकती।"),
    msg("Store_Title", "Store", ko="스토어", ja="ストア", zhCN="商店", zhTW="商店", de="Store", th="สโตร์", hi="स्टोर"),
    msg("Store_Buy", "Buy", ko="구매", ja="購入", zhCN="购买", zhTW="購買", de="Kaufen", th="ซื้อ", hi="खरीदें"),
    msg("Store_NotReady", "The store is not ready yet.\nPlease try again in a moment.", ko="스토어가 아직 준비되지 않았습니다.\n잠시 후 다시 시도해 주세요.",
        ja="ストアの準備ができていません。\nしばらくしてからもう一度お試しください。", zhCN="商店尚未就绪。\n请稍后再试。", zhTW="商店尚未就緒。\n請稍後再試。",
        de="Der Store ist noch nicht bereit.\nBitte versuche es gleich noch einmal.", th="สโตร์ยังไม่พร้อม\nโปรดลองอีกครั้งในภายหลัง",
        hi="स्टोर अभी तैयार नहीं है।\nकृपया थोड़ी देर बाद फिर से कोशिश करें।"),
    msg("Store_Fail", "Fail", ko="실패", ja="失敗", zhCN="失败", zhTW="失敗", de="Fehler", th="ล้มเหลว", hi="विफल"),
]
MESSAGES += lobby_online_layouts.messages(msg)
MESSAGES += box_layouts.messages()
# The progression screens (lesson, help pages, pause, agreement and consent) share these helpers.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import progress_layouts  # noqa: E402
MESSAGES += progress_layouts.build(sys.modules[__name__])
import more_layouts  # noqa: E402
MESSAGES += more_layouts.build(sys.modules[__name__])
# The rank profile, its tier rewards and the rank help pages.
import rank_layouts  # noqa: E402
MESSAGES += rank_layouts.build(sys.modules[__name__])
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
