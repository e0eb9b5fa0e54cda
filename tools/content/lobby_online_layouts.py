"""The lobby's online layouts, used by make_lobby_layouts.py: the PvP page with its reward-box slots and the
map of the day, the mailbox, the options menu and the watchdog's exit popup, with their keyed messages."""


def page_battle(L, M):
    """The PvP page. L is the layout module (its node helpers), M the main screen's root path."""
    node, rect, img, value, keyed, button = L.node, L.rect, L.img, L.value, L.keyed, L.button
    slots = []
    for i in range(4):
        x = -255 + i * 170
        slots.append(node("Box%d" % i, rect((x, 0), (160, 160)), [
            img("Sprite/UI/Panel_Dark", imageType="Sliced"),
            {"type": "Button_Script", "Panel_Transform": {"ref": "."}},
            {"type": "BattleBox", "index": i, "m_Img_Btn": {"ref": "."},
             "m_Spr_BtnEmpty": {"sprite": "Sprite/UI/Panel_Dark"}, "m_Spr_BtnAct": {"sprite": "Sprite/UI/Button_Blue"},
             "m_Spr_BtnOpen": {"sprite": "Sprite/UI/Button_Yellow"}, "m_Img_Box": {"ref": "Box"},
             "m_Spr_Boxs": [{"sprite": "Sprite/Box/PvpBronzepack"}, {"sprite": "Sprite/Box/PvpSilverpack"},
                            {"sprite": "Sprite/Box/PvpGoldpack"}],
             "m_Text_TimerMinute": {"ref": "Minute"}, "m_Text_TimerSecond": {"ref": "Second"},
             "m_ImgState": {"ref": "State"}, "m_Spr_StateOpen": {"sprite": "Sprite/Icon/Check"},
             "m_Spr_StateVideo": {"sprite": "Sprite/Icon/Ad"}, "m_Spr_StateRuby": {"sprite": "Sprite/Icon/Ruby"},
             "m_TextRubyPrice": {"ref": "Price"}, "m_Main": {"ref": M}}], [
            node("Box", rect((0, 18), (100, 100)), [img("Sprite/Box/PvpBronzepack")], active=False),
            # The colon sits on the minutes, so it hides with the countdown.
            node("Minute", rect((-36, -52), (64, 40)), [L.txt(28, "#FFE080", "MiddleRight")], [
                node("Colon", rect((36, 0), (8, 24)), None, [
                    node("Up", rect((0, 7), (6, 6)), [img("Sprite/UI/White", color=[1, 0.88, 0.5, 1])]),
                    node("Down", rect((0, -7), (6, 6)), [img("Sprite/UI/White", color=[1, 0.88, 0.5, 1])])])]),
            value("Second", (36, -52), (64, 40), 28, "#FFE080", align="MiddleLeft"),
            node("State", rect((52, 52), (44, 44)), [img("Sprite/Icon/Check")], active=False),
            value("Price", (-25, 54), (90, 36), 24, "#FFE0F0")]))
    tiles = []
    for y in range(9):
        for x in range(10):
            # The path art is drawn with y growing downwards, as the board is.
            tiles.append(node("Tile%d" % (x + 10 * y), rect(((x - 3) * 52, (4 - y) * 52), (55, 55)),
                              [img("Sprite/Tile/Tile")], active=False))
    preview = node("MapPreview", rect((0, -475), (600, 480), (0.5, 1)), [
        img("Sprite/UI/Panel_Dark", imageType="Sliced"),
        {"type": "UI_MapSetting", "m_Tiles": [{"ref": "Tiles/Tile%d" % i} for i in range(90)],
         "m_SprTile": {"sprite": "Sprite/Tile/Tile"},
         "m_SprLines": [{"sprite": "Sprite/Path/Line_%d" % i} for i in range(8)], "m_Pb_Tile": {"ref": "Piece"}}], [
        node("Tiles", "fill", None, tiles),
        node("Piece", rect((0, 0), (60, 60)), [img("Sprite/Path/Line_0")], active=False),
        keyed("Label", "Pvp_MapOfDay", (-245, 200), (100, 70), 20, "#C0C8E0")])
    page = node("PageBattle", L.PAGE_RECT, [{
        "type": "PageBattle", "uiTurrets": [{"ref": "Deck/Slot%d/Turret" % i} for i in range(5)],
        "m_ImgTurretRanks": [{"ref": "Deck/Slot%d" % i} for i in range(5)], "m_SprTurretRanks": L.GRADES,
        "main": {"ref": M}, "m_RandomBoxs": [{"ref": "Boxes/Box%d" % i} for i in range(4)],
        "_rtRankInfo": {"ref": "Header/UserInfo"}, "mUserinfo": {"ref": "Header/UserInfo"},
        "m_TextCoin": {"ref": "Header/Coin/Text"}, "m_TextRuby": {"ref": "Header/Ruby/Text"}}], [
        node("Header", rect((0, -50), (700, 100), (0.5, 1)), None, [
            L.user_info("UserInfo", M, (-180, 0)),
            L.amount("Coin", "Coin", (180, 22), (240, 46), 26),
            L.amount("Ruby", "Ruby", (180, -28), (240, 46), 26)]),
        node("Deck", rect((0, -170), (700, 110), (0.5, 1)), [img("Sprite/UI/Panel_Dark", imageType="Sliced")],
             [L.uiturret("Slot%d" % i, (-260 + i * 130, 0), (100, 100)) for i in range(5)]),
        preview,
        node("Boxes", rect((0, -805), (700, 170), (0.5, 1)), None, slots),
        button("ButtonVs", M, (0, -940), (320, 90), "Sprite/UI/Button_Red", key="Lobby_Vs", fs=32, amin=(0.5, 1))],
        active=False)
    return page


def popups(L):
    node, rect, img, value, keyed, button, mbutton = L.node, L.rect, L.img, L.value, L.keyed, L.button, L.mbutton
    INK = L.INK
    # ---- the mailbox: a recycling list of mail cells
    cell = node("Cell", rect((0, 0), (600, 150), (0.5, 1), pivot=(0.5, 1)), [
        {"type": "Mail", "_textMessage": {"ref": "Active/Message"}, "_textValue": {"ref": "Active/Value/Text"},
         "_textRecevie": {"ref": "Active/ButtonOpen/Label"}, "_textExpireTime": {"ref": "Active/Expire"},
         "_Active": {"ref": "Active"}}], [
        node("Active", "fill", [img("Sprite/UI/Panel", color=[0.9, 0.88, 0.82, 1], imageType="Sliced")], [
            node("Icon", rect((-245, 0), (90, 90)), [img("Sprite/Icon/Mail")]),
            value("Message", (-33, 32), (345, 56), 19, INK, align="MiddleLeft"),
            L.amount("Value", "Ruby", (-90, -35), (200, 50), 24),
            value("Expire", (70, -35), (140, 40), 22, "#806040"),
            node("ButtonOpen", rect((215, 0), (150, 80)), [
                img("Sprite/UI/Button_Green", imageType="Sliced"),
                {"type": "Button", "target": {"ref": "../.."}, "method": "ButtonOpen"}],
                [value("Label", (0, 0), (150, 80), 26)])])])
    content = node("Content", rect((0, 0), (600, 0), (0.5, 1), pivot=(0.5, 1)), [
        {"type": "RecyclingList", "itemBase": {"ref": "Cell"}, "instantiateItemCount": 7, "itemScale": 160},
        {"type": "ItemControllerLimited"}, {"type": "MailLimited", "_itemLimited": {"ref": "."}}], [cell])
    mail = L.popup_frame("MailPopup", {
        "type": "MailPopup", "_textCount": {"ref": "Panel/Count"}, "_textTitle": {"ref": "Panel/Title"},
        "_textAllRecv": {"ref": "Panel/ButtonAllRecv/Label"}, "_lodingPanel": {"ref": "Panel/Loding"},
        "_resultPanel": {"ref": "Panel/Result"}, "_textResultValue": {"ref": "Panel/Result/Box/Amount/Text"},
        "_textMailResultTitle": {"ref": "Panel/Result/Box/Title"}}, (660, 1060), [
        value("Title", (0, 470), (600, 60), 40, INK),
        value("Count", (220, 410), (200, 44), 26, INK),
        node("List", rect((0, -10), (620, 800)), [img("Sprite/UI/White", color=[0, 0, 0, 0.12]), {"type": "Mask"},
                                                   {"type": "ScrollRect", "content": {"ref": "Content"},
                                                    "vertical": True, "horizontal": False}], [content]),
        node("ButtonAllRecv", rect((-150, -465), (260, 90)), [
            img("Sprite/UI/Button_Yellow", imageType="Sliced"),
            {"type": "Button", "target": {"ref": "../.."}, "method": "ButtonAllRecv"}],
            [value("Label", (0, 0), (260, 90), 28)]),
        mbutton("ButtonClose", "../..", "ButtonClose", (150, -465), (260, 90), "Sprite/UI/Button_Gray", key="Close",
                fs=28),
        node("Loding", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.35])],
             [node("Spinner", rect((0, 0), (110, 110)), [img("Sprite/UI/Loading")])], active=False),
        node("Result", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.45])], [
            node("Box", rect((0, 0), (520, 380)), [img("Sprite/UI/Popup_Bg", imageType="Sliced")], [
                value("Title", (0, 100), (480, 120), 30, INK),
                L.amount("Amount", "Ruby", (0, -20), (260, 70), 34),
                mbutton("ButtonResultClose", "../../../..", "ButtonResultClose", (0, -130), (230, 90), key="OK",
                        fs=30)])], active=False)])
    L.write("Prefab/Popup/MailPopup", mail)

    # ---- the options menu, sliding in from the right
    def opt(name, y, key, icon):
        return button(name, "../..", (0, y), (320, 96), "Sprite/UI/Button_Blue", amin=(0.5, 1),
                      children=[node("Image", rect((-110, 0), (66, 66)), [img(icon)]),
                                keyed("Label", key, (40, 0), (220, 80), 26)])
    three = lambda s: [{"sprite": s}] * 3
    slide = node("SlidePopup", "fill", [
        {"type": "SlidePopup", "_isPopup": True, "_panel": {"ref": "Panel"},
         "m_Img_Bgm": {"ref": "Panel/Bgm/Image"}, "m_Spr_BgmOns": three("Sprite/Icon/Check"),
         "m_Spr_BgmOffs": three("Sprite/Icon/Close"), "m_Img_Eff": {"ref": "Panel/Effect/Image"},
         "m_Spr_EffOns": three("Sprite/Icon/Check"), "m_Spr_EffOffs": three("Sprite/Icon/Close"),
         "m_Img_Reward": {"ref": "Panel/Reward/Image"}, "m_Spr_Rewards": three("Sprite/Icon/Box"),
         "m_Img_Review": {"ref": "Panel/Review/Image"}, "m_Spr_Reviews": three("Sprite/Icon/Star"),
         "m_Img_Help": {"ref": "Panel/Help/Image"}, "m_Spr_Helps": three("Sprite/Icon/Quest"),
         "m_Img_Share": {"ref": "Panel/Share/Image"}, "m_Spr_Shares": three("Sprite/Icon/Heart"),
         "m_Img_Gdpr": {"ref": "Panel/Gdpr/Image"}, "m_Spr_Gdprs": three("Sprite/Icon/Check"),
         "m_TextUUID": {"ref": "Panel/Uuid"}, "m_TextSoundSource": {"ref": "Panel/SoundSource"},
         "m_TextVersion": {"ref": "Panel/Version"}, "_buttonDelete": {"ref": "Panel/ButtonDelete"}},
        {"type": "SideScroll", "_isRight": True}], [
        node("Dim", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.43529412])]),
        node("Panel", {"anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5], "pos": [0, 0], "size": [380, 0]},
             [img("Sprite/UI/Panel_Dark", imageType="Sliced")], [
            keyed("Title", "Option_Title", (0, -60), (340, 60), 34, amin=(0.5, 1)),
            opt("Bgm", -150, "Option_Music", "Sprite/Icon/Check"),
            opt("Effect", -256, "Option_Sound", "Sprite/Icon/Check"),
            opt("Share", -362, "Option_Share", "Sprite/Icon/Heart"),
            opt("Review", -468, "Option_Review", "Sprite/Icon/Star"),
            opt("Help", -574, "Option_Help", "Sprite/Icon/Quest"),
            opt("Gdpr", -680, "Option_Privacy", "Sprite/Icon/Check"),
            opt("Reward", -786, "Option_Reward", "Sprite/Icon/Box"),
            node("ButtonDelete", rect((0, -892), (320, 96), (0.5, 1)), [
                img("Sprite/UI/Button_Red", imageType="Sliced"),
                {"type": "Button", "target": {"ref": "../.."}, "method": "ButtonDeleteAccount"}],
                [keyed("Label", "DeleteAccount_Title", (0, 0), (300, 80), 26)]),
            value("Uuid", (0, 250), (340, 36), 22, "#C0C8E0", amin=(0.5, 0)),
            value("SoundSource", (0, 200), (340, 60), 18, "#A0A8C0", amin=(0.5, 0)),
            value("Version", (0, 160), (340, 32), 20, "#A0A8C0", amin=(0.5, 0)),
            button("ButtonClose", "../..", (0, 70), (200, 80), "Sprite/UI/Button_Gray", key="Close", fs=26,
                   amin=(0.5, 0))])])
    L.write("Prefab/Popup/SlidePopup", slide)

    # ---- the watchdog's exit popup
    out = L.popup_frame("PlayfabOutPopup", {"type": "PlayfabOutPopup", "m_Text": {"ref": "Panel/Text"}}, (600, 420), [
        value("Text", (0, 50), (540, 200), 30, INK),
        mbutton("ButtonGameQuit", "../..", "ButtonGameQuit", (0, -130), (240, 90), "Sprite/UI/Button_Red",
                key="Quit_Title", fs=28)])
    L.write("Prefab/Popup/PlayfabOutPopup", out)


def messages(msg):
    return [
        msg("Pvp_MapOfDay", "Map of the day", ko="오늘의 맵", ja="今日のマップ", zhCN="今日地图", zhTW="今日地圖",
            de="Karte des Tages", th="แผนที่ประจำวัน", hi="आज का नक्शा"),
        msg("Option_Title", "Options", ko="설정", ja="設定", zhCN="设置", zhTW="設定", de="Optionen", th="ตั้งค่า",
            hi="विकल्प"),
        msg("Option_Music", "Music", ko="배경음", ja="BGM", zhCN="音乐", zhTW="音樂", de="Musik", th="เพลง", hi="संगीत"),
        msg("Option_Sound", "Sound", ko="효과음", ja="効果音", zhCN="音效", zhTW="音效", de="Klänge", th="เสียง",
            hi="ध्वनि"),
        msg("Option_Share", "Share", ko="공유", ja="共有", zhCN="分享", zhTW="分享", de="Teilen", th="แชร์", hi="साझा करें"),
        msg("Option_Review", "Rate the game", ko="평가하기", ja="評価する", zhCN="评价游戏", zhTW="評價遊戲",
            de="Spiel bewerten", th="ให้คะแนน", hi="रेटिंग दें"),
        msg("Option_Help", "Help", ko="도움말", ja="ヘルプ", zhCN="帮助", zhTW="說明", de="Hilfe", th="ช่วยเหลือ",
            hi="सहायता"),
        msg("Option_Privacy", "Privacy", ko="개인정보", ja="プライバシー", zhCN="隐私", zhTW="隱私", de="Datenschutz",
            th="ความเป็นส่วนตัว", hi="गोपनीयता"),
        msg("Option_Reward", "Device reward", ko="기기 보상", ja="端末報酬", zhCN="设备奖励", zhTW="裝置獎勵",
            de="Gerätebonus", th="รางวัลอุปกรณ์", hi="डिवाइस इनाम"),
    ]
