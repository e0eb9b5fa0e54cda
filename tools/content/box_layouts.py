"""The deck page (deck slots, the collection tab and the detail tab), the box-opening panel and the pack
information popups, for make_lobby_layouts.py: it hands over its layout helpers (use), places the page and
the panel in the main scene, and writes the card template and the popups. Standard library only."""

h = None  # the lobby generator's helpers (node, rect, img, ...)

INK = "#283040"
LEVELS = [{"sprite": "Sprite/Turret/Level_%02d" % (i + 1)} for i in range(12)]
PACK_BOXES = [{"sprite": "Sprite/Box/Pack_%02d" % i} for i in range(18)]


def use(helpers):
    global h
    h = helpers


def grades():
    return [{"sprite": "Sprite/Turret/GradeBack_%d" % g} for g in range(4)]


def picture(name, pos, size):
    """A turret picture (UiTurret) of the given size."""
    return h.node(name, h.rect(pos, size), [h.img("Sprite/Turret/Turret_00"),
                                            {"type": "UiTurret", "mImgTurret": {"ref": "."},
                                             "mSprTurrets": h.TURRETS}])


# ---------------------------------------------------------------- turret cards
CARD = (124, 170)


def card_children():
    w, hh = CARD
    return [
        h.node("Back", h.rect((0, 12), (w, w)), [h.img("Sprite/Turret/GradeBack_0")]),
        picture("Turret", (0, 12), (w - 18, w - 18)),
        h.node("Level", h.rect((-w / 2 + 22, hh / 2 - 22), (40, 40)), [h.img("Sprite/Turret/Level_01")]),
        h.node("Use", h.rect((w / 2 - 20, hh / 2 - 20), (36, 36)), [h.img("Sprite/UI/Deck_Use")], active=False),
        h.node("Change", h.rect((0, 12), (64, 64)), [h.img("Sprite/UI/Deck_Change", color=[1, 1, 1, 0.9])],
               active=False),
        h.node("Gauge", h.rect((0, -hh / 2 + 16), (w - 8, 28)), [h.img("Sprite/UI/Bar_Bg", imageType="Sliced")], [
            h.node("Fill", h.rect((0, 0), (w - 8, 28)), [h.img("Sprite/UI/Bar_Fill", imageType="Filled",
                                                               fillMethod="Horizontal", fillAmount=0)]),
            h.value("Count", (0, 0), (w - 8, 28), 20)]),
        h.node("Upgrade", h.rect((w / 2 - 18, -hh / 2 + 44), (34, 34)), [h.img("Sprite/UI/Arrow_Up")], active=False),
        h.node("Max", h.rect((0, -hh / 2 + 16), (w - 8, 28)), [h.img("Sprite/UI/Max")], active=False),
        h.node("Disable", h.rect((0, 0), CARD), [h.img("Sprite/UI/White", color=[0.1, 0.1, 0.15, 0.6])],
               active=False),
        h.node("New", h.rect((-w / 2 + 24, -hh / 2 + 50), (44, 24)), [h.img("Sprite/UI/New")], active=False),
    ]


def card_component():
    return {"type": "TapTurret_Btn_Script", "m_UiTurret": {"ref": "Turret"}, "m_TextTurretCount": {"ref": "Gauge/Count"},
            "m_GageBar": {"ref": "Gauge/Fill"}, "m_UpgradeArrow": {"ref": "Upgrade"}, "m_MaxImg": {"ref": "Max"},
            "m_DisableMask": {"ref": "Disable"}, "m_ImgLevel": {"ref": "Level"}, "m_SprLevels": LEVELS,
            "m_ImgUse": {"ref": "Use"}, "m_SprUse": {"sprite": "Sprite/UI/Deck_Use"},
            "m_SprChange": {"sprite": "Sprite/UI/Deck_Change"}, "m_ChangeIcon": {"ref": "Change"},
            "m_ImgBack": {"ref": "Back"}, "m_SprBacks": grades(), "_isNew": {"ref": "New"},
            "_clickclip": {"clip": "Sound/Button"}}


def slot_card(name, panel, pos):
    """A deck slot: the card whose clicks go to the deck page under its slot name "1".."5"."""
    return h.node(name, h.rect(pos, CARD), [h.img("Sprite/UI/White", color=[0, 0, 0, 0]), card_component(),
                                            h.bscript(panel)], card_children())


def write_card_template():
    card = h.node("TurretCard", h.rect((0, 0), CARD), [h.img("Sprite/UI/White", color=[0, 0, 0, 0]),
                                                       card_component(), h.bscript(".")], card_children())
    h.write("Prefab/Lobby/TurretCard", card)


# ---------------------------------------------------------------- the deck page
def page_turret(main_path, rect):
    P = main_path + "/Pages/PageTurret"
    decks = []
    for d in range(3):
        decks.append(h.node("DeckSet%d" % (d + 1), h.rect((0, 0), (700, 190)), None,
                            [slot_card(str(s + 1), P, (-272 + s * 136, 0)) for s in range(5)], active=d == 0))
    stats = []
    rows = [("Type", "m_Text_Type"), ("Target", "m_Text_Target"), ("Attack", "m_Text_Attack"),
            ("Speed", "m_Text_Speed"), ("Option1", "m_Text_Option1"), ("Option2", "m_Text_Option2")]
    row_y = [190 - r * 46 for r in range(6)]
    for r, (row, _) in enumerate(rows):
        stats.append(h.node(row, h.rect((90, row_y[r]), (380, 40)), [h.img("Sprite/UI/Panel", imageType="Sliced")], [
            h.value("Label", (-85, 0), (190, 36), 22, INK, align="MiddleLeft"),
            h.value("Value", (90, 0), (170, 36), 22, "#B04000", align="MiddleRight")]))
    gains = []
    for key, r in [("AddAtk", 2), ("AddSpd", 3), ("AddOpn1", 4), ("AddOpn2", 5)]:
        gains.append(h.node(key, h.rect((325, row_y[r]), (70, 36)), [h.img("Sprite/UI/Button_Green", imageType="Sliced")],
                            [h.value("Text", (0, 0), (70, 36), 20)], active=False))
    art = [h.node("Top", h.rect((0, 295), (660, 30)), [h.img("Sprite/Turret/Detail_Top_0", imageType="Sliced")]),
           h.node("Body", h.rect((0, 0), (660, 570)), [h.img("Sprite/Turret/Detail_Body_0", imageType="Sliced")]),
           h.node("Link1", h.rect((-318, 120), (24, 60)), [h.img("Sprite/Turret/Detail_Link_0")]),
           h.node("Link2", h.rect((318, 120), (24, 60)), [h.img("Sprite/Turret/Detail_Link_0")]),
           h.node("Bot", h.rect((0, -295), (660, 30)), [h.img("Sprite/Turret/Detail_Bot_0", imageType="Sliced")])]
    tap2 = h.node("Tap2", h.rect((0, -180), (680, 620)), [{
        "type": "TurretTap_2", "mUiTurret": {"ref": "Turret/Turret"}, "m_TextTurretName": {"ref": "Name"},
        "m_TextDesk": {"ref": "Desc"}, "m_ImgTop": {"ref": "Top"}, "m_ImgBody": {"ref": "Body"},
        "m_ImgLink1": {"ref": "Link1"}, "m_ImgLink2": {"ref": "Link2"}, "m_ImgBot": {"ref": "Bot"},
        "m_SprTops": [{"sprite": "Sprite/Turret/Detail_Top_%d" % g} for g in range(4)],
        "m_SprBodys": [{"sprite": "Sprite/Turret/Detail_Body_%d" % g} for g in range(4)],
        "m_SprLinks": [{"sprite": "Sprite/Turret/Detail_Link_%d" % g} for g in range(4)],
        "m_SprBots": [{"sprite": "Sprite/Turret/Detail_Bot_%d" % g} for g in range(4)],
        "m_ImgLevel": {"ref": "Turret/Level"}, "m_SprLevels": LEVELS,
        **{"%s_1" % f: {"ref": "Stats/%s/Label" % row} for row, f in rows},
        **{"%s_2" % f: {"ref": "Stats/%s/Value" % row} for row, f in rows},
        "m_Oj_AddAtk": {"ref": "Stats/AddAtk"}, "m_Text_AddAtk": {"ref": "Stats/AddAtk/Text"},
        "m_Oj_AddSpd": {"ref": "Stats/AddSpd"}, "m_Text_AddSpd": {"ref": "Stats/AddSpd/Text"},
        "m_Oj_AddOpn1": {"ref": "Stats/AddOpn1"}, "m_Text_AddOpn1": {"ref": "Stats/AddOpn1/Text"},
        "m_Oj_AddOpn2": {"ref": "Stats/AddOpn2"}, "m_Text_AddOpn2": {"ref": "Stats/AddOpn2/Text"},
        "m_Bt_Buy": {"ref": "Price/On/ButtonBuy"}, "m_TextGold": {"ref": "Price/On/ButtonBuy/Price"},
        "mFillAmount": {"ref": "Price/Gauge/Fill"}, "mTextAmount": {"ref": "Price/Gauge/Count"},
        "mOnButton": {"ref": "Price/On"}, "mOffButton": {"ref": "Price/Off"},
        "mTextOnPrice": {"ref": "Price/On/ButtonBuy/Price"}, "mTextOffPrice": {"ref": "Price/Off/Price"},
        "mMax": {"ref": "Price/Max"}, "m_KorFont": {"font": "Font/NotoSansKR"},
        "_animUpgrade": {"ref": "Upgrade"}, "clip_Upgrade": {"clip": "Sound/Upgrade"},
        "m_TutoMessageBox2": {"ref": "/UI/Main/Tutorial1"}, "m_TutoMessageBox3": {"ref": "/UI/Main/Tutorial2"}}],
        art + [
        h.node("Turret", h.rect((-220, 120), (170, 170)), [h.img("Sprite/Turret/GradeBack_0")], [
            picture("Turret", (0, 0), (150, 150)),
            h.node("Level", h.rect((-62, 62), (46, 46)), [h.img("Sprite/Turret/Level_01")])]),
        h.value("Name", (40, 250), (420, 44), 30, INK, align="MiddleLeft"),
        h.value("Desc", (0, -90), (620, 80), 22, INK),
        h.node("Stats", h.rect((0, 0), (680, 620)), None, stats + gains),
        h.node("Price", h.rect((0, -210), (640, 110)), None, [
            h.node("Gauge", h.rect((-150, 20), (300, 34)), [h.img("Sprite/UI/Bar_Bg", imageType="Sliced")], [
                h.node("Fill", h.rect((0, 0), (300, 34)), [h.img("Sprite/UI/Bar_Fill", imageType="Filled",
                                                                 fillMethod="Horizontal", fillAmount=0)]),
                h.value("Count", (0, 0), (300, 34), 22)]),
            h.node("Max", h.rect((-150, -25), (160, 40)), [h.img("Sprite/UI/Max")], active=False),
            h.node("On", h.rect((170, 0), (240, 90)), None, [
                h.button("ButtonBuy", "../../..", (0, 0), (240, 90), "Sprite/UI/Button_Green",
                         children=[h.node("Coin", h.rect((-80, 0), (44, 44)), [h.img("Sprite/Icon/Coin")]),
                                   h.value("Price", (20, 0), (150, 60), 30)])]),
            h.node("Off", h.rect((170, 0), (240, 90)), [h.img("Sprite/UI/Button_Gray", imageType="Sliced")], [
                h.node("Coin", h.rect((-80, 0), (44, 44)), [h.img("Sprite/Icon/Coin")]),
                h.value("Price", (20, 0), (150, 60), 30, "#C0C0C0")], active=False)]),
        h.node("Upgrade", h.rect((-220, 120), (220, 220)), [
            h.img("Sprite/Effect/Upgrade_00"),
            {"type": "XW_TOOL.Ui_Sprite_Animation_Script", "isStartPlay": False, "isLoop": False,
             "mImage": {"ref": "."}, "mSpeed": 30,
             "mSprites": [{"sprite": "Sprite/Effect/Upgrade_%02d" % f} for f in range(8)]}], active=False),
        h.button("ButtonT2Close", P, (300, 262), (64, 64), "Sprite/UI/Button_Gray", icon="Sprite/Icon/Close"),
    ], active=False)
    tap1 = h.node("Tap1", h.rect((0, -175), (700, 640)), [
        h.img("Sprite/UI/White", color=[0, 0, 0, 0.15]), {"type": "Mask"},
        {"type": "ScrollRect", "content": {"ref": "Content"}, "vertical": True, "horizontal": False},
        {"type": "TurretTap_1", "m_RectCollection": {"ref": "Content/Collection"},
         "m_Rectcollectable": {"ref": "Content/Collectable"},
         "_uiTuretState_Pb": {"layout": "Prefab/Lobby/TurretCard"},
         "_textCollectionCnt": {"ref": "Content/OwnedHeader/Count"},
         "_textCollectableCnt": {"ref": "Content/LockedHeader/Count"}}], [
        h.node("Content", h.rect((0, 0), (700, 2000), (0.5, 1), pivot=(0.5, 1)), [
            {"type": "VerticalLayoutGroup", "spacing": 6, "childAlignment": "UpperCenter",
             "childControlWidth": False, "childControlHeight": False,
             "childForceExpandWidth": False, "childForceExpandHeight": False},
            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [
            h.node("OwnedHeader", h.rect((0, 0), (670, 50)), [h.img("Sprite/UI/Panel_Dark", imageType="Sliced")], [
                h.keyed("Title", "Deck_Owned", (-150, 0), (340, 44), 26, align="MiddleLeft"),
                h.value("Count", (250, 0), (150, 44), 26, "#FFE080")]),
            h.node("Collection", h.rect((0, 0), (670, 200)), [
                {"type": "GridLayoutGroup", "cellSize": [124, 170], "spacing": [12, 30],
                 "constraint": "FixedColumnCount", "constraintCount": 5, "childAlignment": "UpperCenter"}]),
            h.node("LockedHeader", h.rect((0, 0), (670, 50)), [h.img("Sprite/UI/Panel_Dark", imageType="Sliced")], [
                h.keyed("Title", "Deck_NotOwned", (-150, 0), (340, 44), 26, align="MiddleLeft"),
                h.value("Count", (250, 0), (150, 44), 26, "#C0C8E0")]),
            h.node("Collectable", h.rect((0, 0), (670, 200)), [
                {"type": "GridLayoutGroup", "cellSize": [124, 170], "spacing": [12, 30],
                 "constraint": "FixedColumnCount", "constraintCount": 5, "childAlignment": "UpperCenter"}])])])
    selector = []
    for d in range(3):
        selector.append(h.button("BtnDeck%d" % (d + 1), P, (-110 + d * 110, 0), (100, 56),
                                 "Sprite/UI/Deck%d_%s" % (d + 1, "Use" if d == 0 else "None")))
    page = h.node("PageTurret", rect, [{
        "type": "PageTurret", "main": {"ref": "/UI/Main"},
        "m_ImgBtDecks": [{"ref": "Selector/BtnDeck%d" % (d + 1)} for d in range(3)],
        "m_SprBtDeckUse": [{"sprite": "Sprite/UI/Deck%d_Use" % (d + 1)} for d in range(3)],
        "m_SprBtDeckNone": [{"sprite": "Sprite/UI/Deck%d_None" % (d + 1)} for d in range(3)],
        "m_DeckSets": [{"ref": "Decks/DeckSet%d" % (d + 1)} for d in range(3)],
        **{"m_Deck%d_BtnSc" % (d + 1): [{"ref": "Decks/DeckSet%d/%d" % (d + 1, s + 1)} for s in range(5)]
           for d in range(3)},
        "m_Tap1": {"ref": "Tap1"}, "m_Tap2": {"ref": "Tap2"}, "tap1": {"ref": "Tap1"}, "tap2": {"ref": "Tap2"},
        "m_TextCoin": {"ref": "Header/Coin/Text"}, "m_TextRuby": {"ref": "Header/Ruby/Text"},
        "_rtRankInfo": {"ref": "Header/UserInfo"}, "mUserinfo": {"ref": "Header/UserInfo"},
        "_clickClip": {"clip": "Sound/Button"},
        "Tuto_MessageBoxs": [{"ref": "/UI/Main/Tutorial%d" % i} for i in range(3)],
        "m_TotorialBg": {"ref": "/UI/Main/TutorialBg"}}], [
        h.node("Header", h.rect((0, -50), (700, 100), (0.5, 1)), None, [
            h.user_info("UserInfo", main_path, (-180, 0)),
            h.amount("Coin", "Coin", (110, 22), (200, 46), 26),
            h.amount("Ruby", "Ruby", (110, -28), (200, 46), 26),
            h.button("ButtonRubyCoin", main_path, (250, 0), (70, 70), "Sprite/UI/Button_Yellow",
                     icon="Sprite/Icon/Plus")]),
        h.node("Selector", h.rect((0, -135), (700, 60), (0.5, 1)), None, selector),
        h.node("Decks", h.rect((0, -255), (700, 190), (0.5, 1)), [h.img("Sprite/UI/Panel_Dark", imageType="Sliced")],
               decks),
        tap1, tap2], active=False)
    return page


def tutorial_buttons(main):
    """The deck tutorial's first and last buttons, on the main screen's boxes 0 and 2."""
    P = "/UI/Main/Pages/PageTurret"
    for child in main["children"]:
        if child["name"] == "Tutorial0":
            child["children"].append(h.button("Button_O_Step1", P, (0, -70), (200, 60), key="OK", fs=26))
        if child["name"] == "Tutorial2":
            child["children"].append(h.button("Button_O_Step3", P, (0, -70), (200, 60), key="OK", fs=26))
        if child["name"] in ("Tutorial0", "Tutorial1", "Tutorial2"):
            child["rect"] = h.rect((0, 120), (600, 220))
    for child in main["children"]:
        if child["name"] == "TutorialBg":
            # The backdrop only dims: the detail tab's upgrade stays reachable beneath it.
            child["components"][0]["raycastTarget"] = False


# ---------------------------------------------------------------- the box panel and its cards
def gift_card(name, pos, size=(150, 190), ink="#FFFFFF"):
    w, hh = size
    comp = {"type": "Gift_InfoBox", "m_Coin": {"ref": "Coin"}, "m_UiTurret": {"ref": "Turret"},
            "m_TextValue": {"ref": "Value"}, "m_TurretBg": {"ref": "Back"}, "m_SprTurretBgs": grades(),
            "m_Anim": {"ref": "."}, "m_LegendAction": {"ref": "Legend"}, "m_MaxOj": {"ref": "Max"},
            "m_MaxAnim": {"ref": "Max"}, "m_TextMax": {"ref": "Max/Coins"}, "m_NewMark": {"ref": "New"}}
    reveal = {"type": "UiAnimation", "playAutomatically": False, "clips": [
        {"name": "Box_Result_Legend", "length": 0.3, "tracks": [
            {"path": ".", "property": "scale", "keys": [[0, 0.2, 0.2], [0.18, 1.12, 1.12], [0.3, 1, 1]]}]}]}
    cover_anim = {"type": "UiAnimation", "playAutomatically": False, "clips": [
        {"name": "Box_Result_Max", "length": 0.4, "tracks": [
            {"path": ".", "property": "alpha", "keys": [[0, 0], [0.4, 1]]}]}]}
    return h.node(name, h.rect(pos, size), [comp, reveal], [
        h.node("Back", h.rect((0, 16), (w - 10, w - 10)), [h.img("Sprite/Turret/GradeBack_0")]),
        h.node("Legend", h.rect((0, 16), (w, w)), [
            {"type": "UiParticleEmitter", "sprite": {"sprite": "Sprite/Effect/Particle"}, "rate": 24,
             "lifetime": 0.9, "speedMin": 30, "speedMax": 80, "spread": 360, "startSize": 26, "endSize": 4,
             "startColor": "#FFD060", "endColor": "#FF800000", "playOnAwake": True, "loop": True,
             "maxParticles": 40}], active=False),
        h.node("Coin", h.rect((0, 16), (90, 90)), [h.img("Sprite/Icon/Coin")], active=False),
        picture("Turret", (0, 16), (w - 30, w - 30)),
        h.value("Value", (0, -hh / 2 + 18), (w, 36), 28, ink),
        h.node("Max", h.rect((0, 16), (w - 10, w - 10)), [h.img("Sprite/UI/White", color=[0.1, 0.1, 0.2, 0.8]),
                                                          cover_anim], [
            h.node("Label", h.rect((0, 28), (100, 36)), [h.img("Sprite/UI/Max")]),
            h.node("Coin", h.rect((-34, -22), (30, 30)), [h.img("Sprite/Icon/Coin")]),
            h.value("Coins", (14, -22), (80, 34), 24, "#FFE080")], active=False),
        h.node("New", h.rect((-w / 2 + 26, hh / 2 - 16), (48, 26)), [h.img("Sprite/UI/New")], active=False)])


def open_box(main_path):
    P = main_path + "/OpenBox"
    cards = [gift_card("Gift0", (0, 250))]
    for i in range(8):
        cards.append(gift_card("Gift%d" % (i + 1), (-246 + (i % 4) * 164, 40 - (i // 4) * 210)))
    shake = [[0, 0, 0], [0.1, -6, 0], [0.2, 6, 0], [0.3, -6, 0], [0.4, 6, 0], [0.5, 0, 0]]
    anim = {"type": "UiAnimation", "defaultClip": "Box_Idle_Open", "playAutomatically": False, "clips": [
        {"name": "Box_Idle_Open", "length": 1.0, "tracks": [
            {"path": "Box", "property": "scale", "keys": [[0, 0.3, 0.3], [0.35, 1.15, 1.15], [0.5, 1, 1],
                                                          [0.85, 1, 1], [1.0, 1.4, 1.4]]},
            {"path": "Box", "property": "position", "keys": shake},
            {"path": "Box", "property": "alpha", "keys": [[0, 1], [0.85, 1], [1.0, 0]]}]},
        {"name": "Box_Open", "length": 1.0, "tracks": [
            {"path": "Box", "property": "scale", "keys": [[0, 0.3, 0.3], [0.4, 1.1, 1.1], [1.0, 1.3, 1.3]]},
            {"path": "Box", "property": "alpha", "keys": [[0, 1], [0.8, 1], [1.0, 0]]}]},
        {"name": "Box_Open_Legend", "length": 1.4, "tracks": [
            {"path": "Box", "property": "scale", "keys": [[0, 0.3, 0.3], [0.5, 1.2, 1.2], [1.4, 1.5, 1.5]]},
            {"path": "Box", "property": "position", "keys": shake},
            {"path": "Box", "property": "alpha", "keys": [[0, 1], [1.2, 1], [1.4, 0]]}]}]}
    return h.node("OpenBox", "fill", [{
        "type": "OpenBox", "m_ImgBox": {"ref": "Anim/Box"}, "m_SprBoxs": PACK_BOXES, "m_bg": {"ref": "Bg"},
        "m_StartColor": "#00000000", "m_EndColor": "#000000D0", "m_Anim": {"ref": "Anim"},
        "m_Board": {"ref": "Board"}, "m_GiftBoxs": [{"ref": "Board/Gift%d" % i} for i in range(9)],
        "m_ButtonClose": {"ref": "ButtonOk"}, "clip_Open": {"clip": "Sound/BoxOpen"},
        "clip_BoxOpen": {"clip": "Sound/BoxCard"}, "clip_Coin": {"clip": "Sound/Coin"},
        "clip_Button": {"clip": "Sound/Button"}, "tap1": {"ref": "/UI/Main/Pages/PageTurret/Tap1"}}], [
        h.node("Bg", "fill", [h.img("Sprite/UI/White", color=[0, 0, 0, 0])]),
        h.node("Anim", "fill", [anim], [h.node("Box", h.rect((0, 80), (300, 300)), [h.img("Sprite/Box/Freepack")])]),
        h.node("Board", "fill", None, [h.keyed("Title", "Box_Opened", (0, 420), (600, 60), 40)] + cards,
               active=False),
        h.button("ButtonOk", P, (0, -420), (260, 90), key="OK", fs=32, active=False)], active=False)


# ---------------------------------------------------------------- pack information popups
def box_content(name, pos, size=(600, 250)):
    lines = [h.value("Line%d" % i, (90, 50 - i * 34), (380, 32), 22, INK, align="MiddleLeft") for i in range(5)]
    return h.node(name, h.rect(pos, size), [h.img("Sprite/UI/Panel", imageType="Sliced"), {
        "type": "BoxContent", "m_Text_BoxName": {"ref": "Name"}, "m_Text_Total": {"ref": "Total"},
        "m_Text_Lines": [{"ref": "Line%d" % i} for i in range(5)], "m_ImgBox": {"ref": "Box"},
        "m_SprBoxs": PACK_BOXES}], [
        h.node("Box", h.rect((-200, 10), (150, 150)), [h.img("Sprite/Box/Pack_00")]),
        h.value("Name", (-200, -90), (190, 40), 24, INK),
        h.value("Total", (90, 95), (380, 36), 26, "#B04000", align="MiddleLeft")] + lines)


def write_popups():
    write_card_template()
    cards = [gift_card("Card%d" % i, (-190 + (i % 3) * 190, 90 - (i // 3) * 220), ink=INK) for i in range(6)]
    h.write("Prefab/Popup/InfoFixedPopup", h.popup_frame("InfoFixedPopup", {
        "type": "InfoFixedPopup", "m_InfoBoxs": [{"ref": "Panel/Card%d" % i} for i in range(6)]}, (640, 700),
        cards + [h.button("ButtonOk", "../..", (0, -290), (240, 90), key="OK", fs=30)], "Pack_Contents"))
    h.write("Prefab/Popup/InfoRandomPopup", h.popup_frame("InfoRandomPopup", {
        "type": "InfoRandomPopup", "m_BoxContents": [{"ref": "Panel/Sample%d" % i} for i in range(3)],
        "m_BoxContent": {"ref": "Panel/One"}, "m_Text_Title": {"ref": "Panel/Title"},
        "m_SprBoxs": PACK_BOXES}, (660, 1000), [
        h.value("Title", (0, 440), (560, 60), 38, INK),
        box_content("Sample0", (0, 270)), box_content("Sample1", (0, 10)), box_content("Sample2", (0, -250)),
        box_content("One", (0, 10)),
        h.button("BtOk", "../..", (0, -430), (240, 80), key="OK", fs=30),
        h.button("BtX", "../..", (280, 440), (64, 64), "Sprite/UI/Button_Gray", icon="Sprite/Icon/Close")]))
    names = [("Nomal", 343), ("Unique", 344), ("Hero", 345), ("Legend", 346)]
    rows = []
    for i, (n, text) in enumerate(names):
        rows.append(h.numbered("%sName" % n, text, (-120, 100 - i * 50), (220, 44), 26, INK))
        rows.append(h.value("%sValue" % n, (120, 100 - i * 50), (220, 44), 26, "#B04000"))
    comp = {"type": "InAppBoxPricePopup", "m_ImgBox": {"ref": "Panel/Box"}, "m_TextFixedTitle": {"ref": "Panel/Title"},
            "m_TextPrice": {"ref": "Panel/Price"}}
    for n, _ in names:
        comp["m_Text%sName" % n] = {"ref": "Panel/%sName" % n}
        comp["m_Text%sValue" % n] = {"ref": "Panel/%sValue" % n}
    h.write("Prefab/Popup/InAppBoxPricePopup", h.popup_frame("InAppBoxPricePopup", comp, (600, 640), [
        h.numbered("Title", 348, (0, 250), (540, 60), 36, INK),
        h.node("Box", h.rect((0, 190), (110, 110)), [h.img("Sprite/Box/Pack_07")])] + rows + [
        h.value("Price", (0, -130), (300, 50), 30, "#B04000"),
        h.button("ButtonClose", "../..", (0, -240), (220, 80), key="Close", fs=28)]))


MESSAGES = [
    ("Deck_Owned", "Collection", {"ko": "보유", "ja": "所持", "zhCN": "已拥有", "zhTW": "已擁有", "de": "Sammlung",
                                  "th": "ที่มี", "hi": "संग्रह"}),
    ("Deck_NotOwned", "Not yet found", {"ko": "미보유", "ja": "未所持", "zhCN": "未拥有", "zhTW": "未擁有",
                                        "de": "Noch nicht gefunden", "th": "ยังไม่มี", "hi": "अभी नहीं मिला"}),
    ("Box_Opened", "You got", {"ko": "획득!", "ja": "獲得！", "zhCN": "获得", "zhTW": "獲得", "de": "Erhalten",
                               "th": "ได้รับ", "hi": "आपको मिला"}),
    ("Pack_Contents", "Pack contents", {"ko": "패키지 구성", "ja": "パック内容", "zhCN": "礼包内容", "zhTW": "禮包內容",
                                        "de": "Paketinhalt", "th": "สิ่งที่อยู่ในแพ็ก", "hi": "पैक में क्या है"}),
]


def messages():
    return [h.msg(key, en, **tr) for key, en, tr in MESSAGES]
