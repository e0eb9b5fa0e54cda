#!/usr/bin/env python3
"""Writes the battle scenes, the HUD screens, the battle popups and the start-up scenes as layout
files under resources/ (checked in; run again after editing this file)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout_nodes import ROOT, canvas, img, node, rect  # noqa: E402
from layout_nodes import dump as write  # noqa: E402


def txt(text, size=30, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": align}


def label(name, text, pos, size=(200, 50), fs=30, color="#FFFFFF", amin=(0.5, 0.5)):
    return node(name, rect(pos, size, amin), [txt(text, fs, color)])


def button(name, panel, pos, size=(150, 90), sprite="Sprite/UI/Button_Green", text=None, fs=28, amin=(0.5, 0.5),
           children=None, active=True, icon=None):
    kids = list(children or [])
    if icon:
        kids.append(node("Icon", rect((0, 0), (min(size) * 0.6, min(size) * 0.6)), [img(icon)]))
    if text is not None:
        kids.append(node("Label", rect((0, 0), size), [txt(text, fs)]))
    return node(name, rect(pos, size, amin), [img(sprite, imageType="Sliced"), {"type": "Button_Script",
                                                                           "Panel_Transform": {"ref": panel}}],
                kids, active)


def popup_frame(name, comp, size, children, title):
    """A popup: a dimming background filling the screen and a panel in the middle."""
    comp["_isPopup"] = True
    panel = node("Panel", rect((0, 0), size), [img("Sprite/UI/Popup_Bg", imageType="Sliced")],
                 [label("Title", title, (0, size[1] / 2 - 60), (size[0] - 60, 60), 40, "#283040")] + children)
    return node(name, "fill", [comp], [node("Dim", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.43529412])]),
                                       panel])


def flash(name, kind, effect, path, size):
    """A one-shot flash the HUD owns and plays itself: the picture frames of `effect`."""
    ani = {"type": "XW_TOOL.Ui_Sprite_Animation_Script", "animationName": effect, "isStartPlay": False,
           "mImage": {"ref": path + "/Ani"}, "mSpeed": 25,
           "mSprites": [{"sprite": "Sprite/Effect/%s_%02d" % (effect, f)} for f in range(8)]}
    return node(name, rect((0, 0), size), [{"type": kind, "uiAni": {"ref": path + "/Ani"}}],
                [node("Ani", rect((0, 0), size), [img(raycastTarget=False), ani], active=False)])


TURRET_PICTURES = [{"sprite": "Sprite/Turret/Turret_%02d" % k} for k in range(63)]


def uiturret(path):
    return {"type": "UiTurret", "mImgTurret": {"ref": path}, "mSprTurrets": TURRET_PICTURES}


# ---------------------------------------------------------------- HUD screens
def hud(kind):
    P = "."  # the HUD root receives its buttons
    comps = {"type": kind}
    kids = []
    # Top bar, one row above the board: lives (each with its life-lost flash), mode panel, buttons.
    # PvP keeps its own lives beside the own board instead (the opponent's panel takes the top).
    lives = []
    lifeAt = (lambda i: (-320 + i * 52, -44, (0.5, 1))) if kind != "PvpUi" else (lambda i: (-320 + i * 52, 302, (0.5, 0)))
    for i in range(3):
        x, y, a = lifeAt(i)
        lives.append(node("Life%d" % i, rect((x, y), (44, 44), a), [img("Sprite/Icon/Heart")],
                          [node("Off", rect((0, 0), (44, 44)), [img("Sprite/UI/White", color=[0, 0, 0, 0.7])],
                                active=False),
                           flash("Flash", "Wk_BatteryOff", "BatteryOff", "Life%d/Flash" % i, (88, 88))]))
    kids += lives
    comps["mLifeOffs"] = [{"ref": "Life%d/Off" % i} for i in range(3)]
    comps["wk_BatteryOffs"] = [{"ref": "Life%d/Flash" % i} for i in range(3)]
    # Bottom block, below the board: the SP beside the summon button, the deck slots underneath.
    kids.append(node("SpBox", rect((-240, 205), (200, 60), (0.5, 0)), [img("Sprite/UI/Panel_Dark", imageType="Sliced")],
                     [node("Icon", rect((-70, 0), (40, 40)), [img("Sprite/Icon/Sp")]),
                      label("TextSp", "0", (15, 0), (140, 50), 32),
                      label("AddSp", "0", (40, -44), (120, 32), 26, "#80FF80")]))
    comps["mTextMySp"] = {"ref": "SpBox/TextSp"}
    comps["mAddSpTxt"] = {"ref": "SpBox/AddSp"}
    # Summon buttons.
    kids.append(button("ButtonRandom", P, (0, 205), (240, 96), "Sprite/UI/Button_Blue",
                       children=[label("Title", "SUMMON", (0, 16), (220, 38), 28),
                                 label("Price", "10", (0, -20), (220, 38), 28, "#FFF080")]))
    kids.append(node("SaleBox", rect((0, 205), (240, 96), (0.5, 0)), children=[
        button("ButtonSale", P, (0, 0), (240, 96), "Sprite/UI/Button_Yellow",
               children=[label("Title", "SALE", (0, 16), (220, 38), 28),
                         label("Price", "5", (0, -20), (220, 38), 28, "#802000")])], active=False))
    kids[-2]["rect"]["anchorMin"] = kids[-2]["rect"]["anchorMax"] = [0.5, 0]
    comps["mTextCreatePriceSp"] = {"ref": "ButtonRandom/Price"}
    comps["mTextDiscountSp"] = {"ref": "SaleBox/ButtonSale/Price"}
    comps["mBtnSale"] = {"ref": "SaleBox"}
    comps["mBtnS_Random"] = {"ref": "ButtonRandom"}
    comps["mBtnSaleS_Random"] = {"ref": "SaleBox/ButtonSale"}
    # Deck slots with SP upgrades.
    for i in range(5):
        x = -280 + i * 140
        kids.append(button("ButtonSpUp%d" % (i + 1), P, (x, 80), (128, 146), "Sprite/UI/Button_Gray", amin=(0.5, 0),
                           children=[node("Turret", rect((0, 18), (96, 96)), [img(), uiturret("ButtonSpUp%d/Turret" % (i + 1))]),
                                     node("Level", rect((0, -40), (100, 24)), [img("Sprite/Turret/MergeLevel_01")]),
                                     label("Price", "10", (0, -62), (120, 30), 24, "#FFF080"),
                                     node("Max", rect((0, 18), (120, 40)), [img("Sprite/UI/Panel_Dark", imageType="Sliced")],
                                          [label("Text", "MAX", (0, 0), (110, 36), 26)], active=False),
                                     node("Mask", rect((0, 0), (128, 146)),
                                          [img("Sprite/UI/White", color=[0, 0, 0, 0.5], raycastTarget=False)],
                                          active=False),
                                     flash("LevelUp", "Wk_SpLevelUp", "SpLevelUp", "ButtonSpUp%d/LevelUp" % (i + 1),
                                           (140, 140))]))
    comps["mUiTurrets"] = [{"ref": "ButtonSpUp%d/Turret" % (i + 1)} for i in range(5)]
    comps["mImgUpgradeLevels"] = [{"ref": "ButtonSpUp%d/Level" % (i + 1)} for i in range(5)]
    comps["mTextUpgradePriceSps"] = [{"ref": "ButtonSpUp%d/Price" % (i + 1)} for i in range(5)]
    comps["mSpUpgradeMaxs"] = [{"ref": "ButtonSpUp%d/Max" % (i + 1)} for i in range(5)]
    comps["mSPButtonMasks"] = [{"ref": "ButtonSpUp%d/Mask" % (i + 1)} for i in range(5)]
    comps["mBtnSpUps"] = [{"ref": "ButtonSpUp%d" % (i + 1)} for i in range(5)]
    comps["wk_SpLevelUps"] = [{"ref": "ButtonSpUp%d/LevelUp" % (i + 1)} for i in range(5)]
    comps["mSprUpgradeLevels"] = [{"sprite": "Sprite/Turret/MergeLevel_%02d" % (i + 1)} for i in range(9)]
    comps["mSprSpBtnUps"] = [{"sprite": s} for s in ["Sprite/UI/Button_Gray", "Sprite/UI/Button_Blue",
                                                      "Sprite/UI/Button_Red", "Sprite/UI/Button_Yellow"]]
    comps["mSprSpBtnDowns"] = [{"sprite": s + "_Down"} for s in ["Sprite/UI/Button_Gray", "Sprite/UI/Button_Blue",
                                                                  "Sprite/UI/Button_Red", "Sprite/UI/Button_Yellow"]]
    if kind in ("StageUi", "InfinityUi"):
        kids.append(button("ButtonFast", P, (232, -44), (76, 76), "Sprite/UI/Button_Blue", amin=(0.5, 1),
                           icon="Sprite/Icon/Fast"))
        kids.append(button("ButtonPause", P, (314, -44), (76, 76), "Sprite/UI/Button_Gray", amin=(0.5, 1),
                           icon="Sprite/Icon/Pause"))
        kids.append(node("Items", rect((240, 205), (100, 100), (0.5, 0)), children=[
            button("ButtonItem", P, (0, 0), (100, 100), "Sprite/UI/Button_Yellow", icon="Sprite/Icon/Sp",
                   children=[label("Count", "00", (26, -32), (60, 32), 24)]),
            button("ButtonRubyItem", P, (0, 0), (100, 100), "Sprite/UI/Button_Red", icon="Sprite/Icon/Ruby",
                   children=[label("Price", "100", (0, -32), (100, 32), 22)], active=False),
            # The off face still shows the item and its count, greyed, so the player sees what is spent.
            node("ItemOff", rect((0, 0), (100, 100)), [img("Sprite/UI/Button_Gray", imageType="Sliced")],
                 [label("Count", "0", (26, -32), (60, 32), 24, "#C8C8C8"),
                  node("Icon", rect((0, 0), (60.0, 60.0)), [img("Sprite/Icon/Sp", color=[0.55, 0.55, 0.55, 1])])],
                 active=False),
            node("Delay", rect((0, 0), (100, 100)),
                 [img("Sprite/UI/White", color=[0, 0, 0, 0.6], imageType="Filled", fillMethod="Radial360",
                      raycastTarget=False)], active=False)]))
        comps["mSprFasts"] = [{"sprite": "Sprite/UI/Button_Blue"}, {"sprite": "Sprite/UI/Button_Yellow"}]
        comps["mImgFastBtn"] = {"ref": "ButtonFast"}
        comps["mTextItemCount"] = {"ref": "Items/ButtonItem/Count"}
        comps["mBtnItem"] = {"ref": "Items/ButtonItem"}
        comps["mBtnItemRuby"] = {"ref": "Items/ButtonRubyItem"}
        comps["mBtnItemOff"] = {"ref": "Items/ItemOff"}
        comps["mItemDealy"] = {"ref": "Items/Delay"}
    if kind == "StageUi":
        kids.append(node("StageBox", rect((0, -44), (300, 76), (0.5, 1)), [img("Sprite/UI/Panel_Dark", imageType="Sliced")],
                         [label("Caption", "STAGE", (-60, 17), (120, 36), 24),
                          label("TextStage", "1", (50, 17), (100, 36), 30, "#FFE060"),
                          node("KillBox", rect((0, -17), (300, 36)), children=[
                              label("TextKill", "000", (-60, 0), (110, 34), 24), label("Slash", "/", (0, 0), (20, 34), 24),
                              label("TextMax", "000", (60, 0), (110, 34), 24)])]))
        comps["mTextStageIndex"] = {"ref": "StageBox/TextStage"}
        comps["mTextMonsterCount"] = {"ref": "StageBox/KillBox/TextKill"}
        comps["mTextMonsterMaxCount"] = {"ref": "StageBox/KillBox/TextMax"}
        comps["mImgBg"] = {"ref": "/UI/Background"}
        comps["mSprBgs"] = [{"sprite": "Sprite/UI/White"} for _ in range(8)]
    if kind == "InfinityUi":
        kids.append(node("ScoreBox", rect((0, -44), (320, 76), (0.5, 1)), [img("Sprite/UI/Panel_Dark", imageType="Sliced")],
                         [node("Icon", rect((-120, 0), (56, 56)), [img("Sprite/Icon/Infinity")]),
                          label("TextScore", "0", (30, 0), (220, 60), 36, "#FFE060")]))
        comps["mTextScore"] = {"ref": "ScoreBox/TextScore"}
    if kind == "PvpUi":
        kids.append(node("EnemyPanel", rect((0, -70), (700, 120), (0.5, 1)), [img("Sprite/UI/Panel_Dark", imageType="Sliced")],
                         [label("Name", "", (-200, 20), (260, 40), 28), node("Rank", rect((-310, 0), (70, 70)), [img("Sprite/Rank/Rank_01")])]
                         + [node("T%d" % i, rect((-20 + i * 75, 10), (64, 64)), [img(), uiturret("EnemyPanel/T%d" % i)],
                                 [node("Lev", rect((0, -36), (70, 18)), [img("Sprite/Turret/MergeLevel_01")]),
                                  node("Max", rect((0, 0), (64, 24)), [txt("MAX", 18)], active=False)]) for i in range(5)]
                         + [node("Life%d" % i, rect((-150 + i * 40, -32), (34, 34)), [img("Sprite/Icon/Heart")],
                                 [node("Off", rect((0, 0), (34, 34)), [img("Sprite/UI/White", color=[0, 0, 0, 0.7])],
                                       active=False)]) for i in range(3)]))
        kids.append(node("MyName", rect((-200, 390), (300, 40), (0.5, 0)), [txt("", 26)]))
        kids.append(node("MyRank", rect((-320, 390), (50, 50), (0.5, 0)), [img("Sprite/Rank/Rank_01")]))
        kids.append(node("TimeBar", rect((0, 85), (600, 20)), [img("Sprite/UI/Bar_Bg", imageType="Sliced")],
                         [node("Fill", rect((-300, 0), (600, 20), (0.5, 0.5), pivot=(0, 0.5)),
                               [img("Sprite/UI/Bar_Fill")])]))
        kids.append(button("ButtonGiveup", P, (320, 390), (90, 60), "Sprite/UI/Button_Red", "X", amin=(0.5, 0)))
        kids.append(button("ButtonEmoticon", P, (220, 390), (90, 60), "Sprite/UI/Button_Yellow", amin=(0.5, 0),
                           icon="Sprite/Emoticon/Emoticon_01"))
        emoticons = [{"sprite": "Sprite/Emoticon/Emoticon_%02d" % (i + 1)} for i in range(8)]
        for name, pos, a in (("MyEmotView", (-250, 470), (0.5, 0)), ("EnemyEmotView", (250, -230), (0.5, 1))):
            kids.append(node(name, rect(pos, (110, 110), a), [img("Sprite/UI/Bubble", raycastTarget=False),
                                                              {"type": "EmoticonView", "_sprEmoticons": emoticons,
                                                               "_imgIcon": {"ref": name + "/Icon"}}],
                             [node("Icon", rect((0, 6), (76, 76)), [img("Sprite/Emoticon/Emoticon_01",
                                                                        raycastTarget=False)])]))
        box = "EmoticonBox"
        kids.append(node(box, rect((0, 470), (460, 250), (0.5, 0)),
                         [img("Sprite/UI/Popup_Bg", imageType="Sliced"), {"type": "EmoticonSendBox"}],
                         [button("Emoticon%d" % (i + 1), box, (-165 + (i % 4) * 110, 50 - (i // 4) * 100), (96, 90),
                                 "Sprite/UI/Button_Gray", icon="Sprite/Emoticon/Emoticon_%02d" % (i + 1))
                          for i in range(8)]
                         + [button("Close", box, (205, 100), (56, 56), "Sprite/UI/Button_Red", icon="Sprite/Icon/Close")]))
        comps.update({"mTextMyName": {"ref": "MyName"}, "mImgMyRankIcon": {"ref": "MyRank"},
                      "mTextEnemyName": {"ref": "EnemyPanel/Name"}, "mImgEnemyRankIcon": {"ref": "EnemyPanel/Rank"},
                      "mSprRankIcons": [{"sprite": "Sprite/Rank/Rank_%02d" % (i + 1)} for i in range(20)],
                      "mEnemyUiTurrets": [{"ref": "EnemyPanel/T%d" % i} for i in range(5)],
                      "mImageEnemySpLevs": [{"ref": "EnemyPanel/T%d/Lev" % i} for i in range(5)],
                      "mImageEnemySpLevMaxs": [{"ref": "EnemyPanel/T%d/Max" % i} for i in range(5)],
                      "mEnemyLifes": [{"ref": "EnemyPanel/Life%d/Off" % i} for i in range(3)],
                      "mRtTimeBar": {"ref": "TimeBar"}, "mTimegauge": {"ref": "TimeBar/Fill"},
                      "SendBoxEmoticon": {"ref": "EmoticonBox"}, "myEmotView": {"ref": "MyEmotView"},
                      "EnemyEmotView": {"ref": "EnemyEmotView"}})
    comps["_isPopup"] = False
    return node(kind, "fill", [comps], kids)


for k in ("StageUi", "InfinityUi", "PvpUi"):
    write("Prefab/Scene/" + k, hud(k))


# ---------------------------------------------------------------- battle scenes
def battle_scene(hudName, scene):
    # The PvP area is a 320 wide column, so both boards clear the top bar and each other.
    battle_area = rect((0, -20), (320, 0), (0.5, 0), (0.5, 1)) if scene == "Pvp" else rect((0, -20), (0, 0), (0, 0), (1, 1))
    standby = node("StandBy", rect((0, 120), (720, 200)), [img("Sprite/UI/White", color=[0, 0, 0, 0.6],
                                                                raycastTarget=False),
                                                            {"type": "StandBy_UI", "mReady": {"ref": "/UI/StandBy/Ready"},
                                                             "mStart": {"ref": "/UI/StandBy/Start"}, "mBg": {"ref": "/UI/StandBy"},
                                                             "StartPostion": [-800, 0], "EndPostion": [0, 0],
                                                             "StartColor": [0, 0, 0, 0.6],
                                                             "EndColor": [0.1, 0.45, 0.15, 0.6]}],
                   [node("Ready", rect((-800, 0), (600, 120)), [txt("READY", 90, "#FFE060")]),
                    node("Start", rect((-800, 0), (600, 120)), [txt("START!", 90, "#80FF80")])], active=False)
    ui = canvas([
        node("Background", "fill", [img("Sprite/UI/White", color=[0.12, 0.2, 0.16, 1], raycastTarget=False)]),
        node("BattleArea", battle_area, [{"type": "BoardView"}], [node("Boards", "fill")]),
        node("HUD", "fill", children=[{"name": hudName, "prefab": "Prefab/Scene/" + hudName, "rect": "fill"}]),
        standby,
        node("Tutorial", rect((0, 0), (720, 80), (0.5, 0.62)), [img("Sprite/UI/Panel_Dark", imageType="Sliced",
                                                                     raycastTarget=False)],
             [node("Hint", rect((0, 0), (700, 70)), [txt("Summon turrets and drag two alike to merge", 26)])],
             active=False),
        node("UIScreen", "fill"),
        node("UIPopup", "fill"),
    ])
    game = {"type": "Game", "mUiRectTransform": {"ref": "/UI/BattleArea"}, "mBoardRoot": {"ref": "/UI/BattleArea/Boards"},
            "mIngameUi": {"ref": "/UI/HUD/" + hudName}, "mStandby": {"ref": "/UI/StandBy"},
            "m_Tutorial": {"ref": "/UI/Tutorial"}, "BgmClip": {"clip": "Sound/Bgm_Battle"},
            "MergeClip": {"clip": "Sound/Merge"}, "CreateTurClip": {"clip": "Sound/Summon"},
            "spUpgradeClip": {"clip": "Sound/Coin"}, "BulletHitClip": {"clip": "Sound/Hit"},
            "startClip": {"clip": "Sound/Button"}, "damageClip": {"clip": "Sound/Error"}}
    roots = [ui]
    if scene == "Pvp":
        roots.append(node("AiSystem", None, [{"type": "AiSystem", "command": 0}]))
        game["m_AiSystem"] = {"ref": "/AiSystem"}
    roots.append(node("Game", None, [game]))
    write("Scenes/" + scene, {"roots": roots})


battle_scene("StageUi", "Game")
battle_scene("InfinityUi", "Infinity")
battle_scene("PvpUi", "Pvp")

# ---------------------------------------------------------------- popups
P = "."
write("Prefab/Popup/ContinuePopup", popup_frame("ContinuePopup", {
    "type": "ContinuePopup", "_popUp": {"ref": "Panel"}, "_imgPopupBg": {"ref": "Dim"},
    "_textStageIndex": {"ref": "Panel/Stage"}, "_textContinueVideo": {"ref": "Panel/ButtonRubyContinue/Price"},
    "_textContinueRuby": {"ref": "Panel/ButtonContinueSP500/Price"}, "_textDiamond": {"ref": "Panel/Ruby/Text"},
    "_textCoin": {"ref": "Panel/Coin/Text"}, "_imgTitle": {"ref": "Panel/TitleIcon"},
    "_sprTitleStage": {"sprite": "Sprite/Icon/Stage"}, "_sprTitleInfinity": {"sprite": "Sprite/Icon/Infinity"},
    "_imgEdges": [{"ref": "Panel/Ring"}], "_videoContinue": {"ref": "Panel/Free"},
    "m_Btn_Video": {"ref": "Panel/ButtonAddContinue"}, "_imgInfinityIcon": {"ref": "Panel/InfinityIcon"},
    "m_BtnVideoColors": [{"ref": "Panel/ButtonAddContinue"}]}, (620, 760), [
    node("TitleIcon", rect((-200, 300), (60, 60)), [img("Sprite/Icon/Stage")]),
    node("InfinityIcon", rect((200, 300), (60, 60)), [img("Sprite/Icon/Infinity")], active=False),
    label("Stage", "", (0, 230), (300, 50), 36, "#283040"),
    node("Ring", rect((0, 120), (140, 140)), [img("Sprite/UI/White", color="#E04040", imageType="Filled",
                                                  fillMethod="Radial360", raycastTarget=False)]),
    button("ButtonAddContinue", P, (0, -20), (440, 90), "Sprite/UI/Button_Yellow", "Watch video: continue"),
    node("Free", rect((0, -80), (300, 30)), [txt("FREE", 24, "#208020")]),
    button("ButtonRubyContinue", P, (-110, -150), (210, 90), "Sprite/UI/Button_Blue",
           children=[label("Label", "Continue", (0, 16), (200, 36), 24), label("Price", "0", (0, -20), (200, 36), 26)]),
    button("ButtonContinueSP500", P, (110, -150), (210, 90), "Sprite/UI/Button_Red",
           children=[label("Label", "+500 SP", (0, 16), (200, 36), 24), label("Price", "200", (0, -20), (200, 36), 26)]),
    button("ButtonClose", P, (0, -280), (240, 80), "Sprite/UI/Button_Gray", "No thanks"),
    node("Ruby", rect((-150, -350), (150, 40)), children=[label("Text", "0", (0, 0), (150, 40), 24, "#283040")]),
    node("Coin", rect((150, -350), (150, 40)), children=[label("Text", "0", (0, 0), (150, 40), 24, "#283040")]),
], "CONTINUE?"))

write("Prefab/Popup/ResultStagePopup", popup_frame("ResultStagePopup", {
    "type": "ResultStagePopup", "mTextRuby": {"ref": "Panel/Ruby"}, "mTextCoin": {"ref": "Panel/Coin"},
    "mTextAddCoin": {"ref": "Panel/AddCoin"}, "mTextStageIndex": {"ref": "Panel/Stage"},
    "m_BtnNextStage": {"ref": "Panel/ButtonNext"}, "mClear": {"ref": "Panel/Clear"}, "mFailed": {"ref": "Panel/Failed"},
    "mOpenBox": {"ref": "Panel/OpenBox"}, "clearClip": {"clip": "Sound/Win"}}, (620, 760), [
    label("Stage", "1", (0, 240), (300, 50), 36, "#283040"),
    node("Clear", rect((0, 150), (500, 90)), children=[
        node("Star%d" % i, rect((-120 + 120 * i, 0), (90, 90)), [img("Sprite/Icon/Star")]) for i in range(3)]),
    node("Failed", rect((0, 150), (500, 90)), [txt("FAILED", 50, "#C03030")], active=False),
    node("CoinIcon", rect((-60, 40), (56, 56)), [img("Sprite/Icon/Coin")]),
    label("AddCoin", "0", (40, 40), (140, 56), 40, "#283040"),
    node("OpenBox", rect((0, -20), (400, 36)), [txt("A star box is ready!", 24, "#208020")], active=False),
    button("ButtonVideo", P, (0, -90), (400, 80), "Sprite/UI/Button_Yellow", "Video: +30 rubies"),
    button("ButtonMenu", P, (-190, -210), (170, 90), "Sprite/UI/Button_Gray", "Lobby"),
    button("ButtonRetry", P, (0, -210), (170, 90), "Sprite/UI/Button_Blue", "Retry"),
    button("ButtonNext", P, (190, -210), (170, 90), "Sprite/UI/Button_Green", "Next"),
    label("Ruby", "0", (-150, -330), (150, 40), 24, "#283040"),
    label("Coin", "0", (150, -330), (150, 40), 24, "#283040"),
], "STAGE RESULT"))

write("Prefab/Popup/ResultInfinityPopup", popup_frame("ResultInfinityPopup", {
    "type": "ResultInfinityPopup", "mTextRuby": {"ref": "Panel/Ruby"}, "mTextCoin": {"ref": "Panel/Coin"},
    "mTextAddCoin": {"ref": "Panel/AddCoin"}, "mTextBestScore": {"ref": "Panel/Best"},
    "mTextScore": {"ref": "Panel/Score"}, "_imgNewMark": {"ref": "Panel/New"}, "clearClip": {"clip": "Sound/Win"}},
    (620, 760), [
    label("ScoreCaption", "SCORE", (0, 230), (300, 40), 28, "#283040"),
    label("Score", "0", (0, 180), (400, 60), 50, "#283040"),
    label("BestCaption", "BEST", (0, 110), (300, 40), 28, "#283040"),
    label("Best", "0", (0, 65), (400, 50), 40, "#283040"),
    node("New", rect((200, 65), (90, 40)), [txt("NEW", 28, "#E04040")], active=False),
    node("CoinIcon", rect((-60, -10), (56, 56)), [img("Sprite/Icon/Coin")]),
    label("AddCoin", "0", (40, -10), (140, 56), 40, "#283040"),
    button("ButtonVideo", P, (0, -100), (400, 80), "Sprite/UI/Button_Yellow", "Video: +30 rubies"),
    button("ButtonMenu", P, (-110, -220), (200, 90), "Sprite/UI/Button_Gray", "Lobby"),
    button("ButtonRetry", P, (110, -220), (200, 90), "Sprite/UI/Button_Blue", "Retry"),
    label("Ruby", "0", (-150, -330), (150, 40), 24, "#283040"),
    label("Coin", "0", (150, -330), (150, 40), 24, "#283040"),
], "INFINITY"))

write("Prefab/Popup/ResultPvpPopup", popup_frame("ResultPvpPopup", {
    "type": "ResultPvpPopup", "mTextRuby": {"ref": "Panel/Ruby"}, "mTextCoin": {"ref": "Panel/Coin"},
    "mOjWin": {"ref": "Panel/Win"}, "mOjLose": {"ref": "Panel/Lose"}, "m_RewardCoin": {"ref": "Panel/Win/RewardCoin"},
    "m_Img_Box": {"ref": "Panel/Win/Box"}, "m_SprBoxs": [{"sprite": "Sprite/Icon/Box"}] * 3,
    "clearClip": {"clip": "Sound/Win"}}, (620, 640), [
    node("Win", rect((0, 60), (500, 300)), [txt("VICTORY", 60, "#208020")], [
        node("Box", rect((0, -90), (110, 110)), [img("Sprite/Icon/Box")]),
        node("RewardCoin", rect((0, -90), (300, 60)), [txt("+100 coins", 36, "#806000")], active=False)],
         active=False),
    node("Lose", rect((0, 60), (500, 300)), [txt("DEFEAT", 60, "#C03030")], active=False),
    button("ButtonOk", P, (0, -200), (240, 90), "Sprite/UI/Button_Green", "OK"),
    label("Ruby", "0", (-150, -280), (150, 40), 24, "#283040"),
    label("Coin", "0", (150, -280), (150, 40), 24, "#283040"),
], "BATTLE RESULT"))

write("Prefab/Popup/GiveupPopup", popup_frame("GiveupPopup", {"type": "GiveupPopup"}, (560, 400), [
    label("Question", "Give up this match?", (0, 40), (500, 60), 32, "#283040"),
    button("ButtonO", P, (-110, -100), (200, 90), "Sprite/UI/Button_Red", "Give up"),
    button("ButtonX", P, (110, -100), (200, 90), "Sprite/UI/Button_Gray", "Back"),
], "GIVE UP"))

write("Prefab/Popup/ReviewPopup", popup_frame("ReviewPopup", {"type": "ReviewPopup"}, (560, 420), [
    node("Message", rect((0, 30), (500, 120)), [{"type": "Text", "text": "Enjoying the game? Leave a review!",
                                                  "fontSize": 30, "color": "#283040", "alignment": "MiddleCenter"}]),
    button("ButtonReview", P, (-110, -110), (200, 90), "Sprite/UI/Button_Green", "Review"),
    button("ButtonClose", P, (110, -110), (200, 90), "Sprite/UI/Button_Gray", "Later"),
], "REVIEW"))


# ---------------------------------------------------------------- start-up scenes
def plain_scene(name, comp, children):
    write("Scenes/" + name, {"roots": [canvas([
        node("Background", "fill", [img("Sprite/UI/White", color=[0.1, 0.12, 0.2, 1])]),
        node("Screen", "fill", [comp] if comp else None, children),
        node("UIScreen", "fill"), node("UIPopup", "fill")])]})


plain_scene("Loading", None, [
    node("Logo", rect((0, 200), (400, 160)), [img("Sprite/UI/Logo")]),
    node("Bar", rect((0, -200), (560, 30)), [img("Sprite/UI/Bar_Bg", imageType="Sliced")],
         [node("Fill", rect((0, 0), (560, 30)), [img("Sprite/UI/Bar_Fill", imageType="Filled", fillMethod="Horizontal",
                                                     fillAmount=0)])]),
    label("Percent", "0", (0, -260), (200, 50), 36),
])
# (Scenes "Login", "Main", "AgreeScene", "GdprScene" and "MoreScene" and the pause popup are written by
# tools/content/make_lobby_layouts.py.)
# The loading controller sits on the screen object and points at the bar and the text.
d = json.load(open(os.path.join(ROOT, "Scenes/Loading.json")))
d["roots"][0]["children"][1]["components"] = [{"type": "LoadingUi", "m_FillAmount": {"ref": "/UI/Screen/Bar/Fill"},
                                                "m_TextFillAmount": {"ref": "/UI/Screen/Percent"}}]
write("Scenes/Loading", d)

print("battle layouts written", file=sys.stderr)

# The battle's words become keyed messages.
import key_battle_texts  # noqa: E402,F401
