"""The rank screens' layouts, written by make_lobby_layouts.py with its helpers (`h`): the PvP profile
"UserRankPopup" with its nineteen tier rewards and the rename panel, the ranking page's two-tab help
"RankToolTipPopup" and the position reward popup "RankRewardPopup". Returns the keyed messages they use."""

# What each tier from 2 to 20 pays: ("Coin" | "Ruby" | "Box", amount or None).
TIER_REWARDS = [("Coin", 100), ("Ruby", 100), ("Coin", 200), ("Ruby", 200), ("Box", None), ("Coin", 300),
                ("Ruby", 300), ("Coin", 500), ("Ruby", 500), ("Coin", 1000), ("Ruby", 1000), ("Box", None),
                ("Coin", 2000), ("Ruby", 2000), ("Coin", 3000), ("Ruby", 3000), ("Coin", 5000), ("Ruby", 5000),
                ("Box", None)]
# The ratings at which tiers 2 to 20 begin.
THRESHOLDS = [300, 600, 1000, 1300, 1600, 2000, 2500, 3000, 3500, 4000, 5000, 7000, 10000, 14000, 18000, 22000,
              28000, 35000, 40000]


def build(h):
    node, rect, img, keyed, value, write, INK = h.node, h.rect, h.img, h.keyed, h.value, h.write, h.INK

    def figure(name, text, pos, size, fs, color="#B04000"):
        """A label showing a figure of the layout itself (an amount, a rating); no words."""
        label = h.txt(fs, color)
        label["text"] = text
        return node(name, rect(pos, size), [label])

    def sbutton(name, pos, size, sprite, key=None, fs=28, panel="../..", children=()):
        kids = list(children)
        if key:
            kids.append(keyed("Label", key, (0, 0), size, fs))
        return node(name, rect(pos, size), [img(sprite, imageType="Sliced"), h.bscript(panel)], kids)

    def reward_icon(kind, amount, pos, icon_size=44):
        kids = [node("Icon", rect((0, 12 if amount else 0), (icon_size, icon_size)), [img("Sprite/Icon/" + kind)])]
        if amount:
            kids.append(figure("Amount", "+%d" % amount, (0, -22), (112, 30), 20))
        return node("Reward", rect(pos, (112, 76)), None, kids)

    # ------------------------------------------------------------ the PvP profile
    def tier_box(tier):
        k = tier - 2
        col, row = k % 5, k // 5
        kind, amount = TIER_REWARDS[k]
        return node(str(tier), rect((-250 + col * 125, 70 - row * 150), (118, 140)), [
            img("Sprite/UI/Panel", imageType="Sliced"), {"type": "RankRewardBox"}, h.bscript("../../..")], [
            node("Checker", rect((0, 0), (130, 152)), [img("Sprite/UI/Frame", imageType="Sliced",
                                                           color=[1, 0.92, 0.55, 1])], active=False),
            node("Tier", rect((0, 38), (56, 56)), [img("Sprite/Rank/Rank_%02d" % tier)]),
            reward_icon(kind, amount, (0, -28)),
            node("Lock", rect((0, 0), (118, 140)), [img("Sprite/UI/Panel", imageType="Sliced", color=[0, 0, 0, 0.55])], [
                node("Icon", rect((0, 0), (56, 56)), [img("Sprite/Icon/Lock")])], active=False),
            node("Complete", rect((0, 0), (118, 140)), [img("Sprite/UI/Panel", imageType="Sliced", color=[0, 0, 0, 0.35])], [
                node("Icon", rect((0, 0), (70, 70)), [img("Sprite/Icon/Check")])], active=False)])

    rename_panel = node("ChangeID", "fill", None, [
        node("Dim", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.5])]),
        node("Box", rect((0, 0), (600, 440)), [img("Sprite/UI/Popup_Bg", imageType="Sliced")], [
            value("Caption", (0, 150), (540, 60), 32, INK),
            node("Input", rect((0, 50), (500, 80)), [img("Sprite/UI/Panel", imageType="Sliced"),
                                                     {"type": "InputField", "textComponent": {"ref": "Text"},
                                                      "placeholder": {"ref": "Placeholder"}, "characterLimit": 10}], [
                value("Text", (0, 0), (470, 70), 32, INK),
                keyed("Placeholder", "Rank_NameHint", (0, 0), (470, 70), 28, "#9098A8")]),
            node("Price", rect((0, -40), (300, 50)), None, [
                node("Icon", rect((-50, 0), (44, 44)), [img("Sprite/Icon/Ruby")]),
                figure("Text", "1000", (30, 0), (120, 44), 30)]),
            sbutton("ButtonNickOk", (-130, -140), (230, 90), "Sprite/UI/Button_Green", "OK", 30, "../../.."),
            sbutton("ButtonNickX", (130, -140), (230, 90), "Sprite/UI/Button_Gray", "Cancel", 30, "../../..")])],
        active=False)
    message = node("Message", "fill", None, [
        node("Dim", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.5])]),
        node("Box", rect((0, 0), (560, 340)), [img("Sprite/UI/Popup_Bg", imageType="Sliced")], [
            value("Text", (0, 50), (500, 160), 30, INK),
            sbutton("ButtonMsgClose", (0, -100), (230, 90), "Sprite/UI/Button_Green", "OK", 30, "../../..")])],
        active=False)

    profile = h.popup_frame("UserRankPopup", {
        "type": "UserRankPopup", "m_TextPercent": {"ref": "Panel/Record/Rate/Value"},
        "m_FillAmoutPercent": {"ref": "Panel/Record/Gauge/Fill"}, "m_TextWin": {"ref": "Panel/Record/Win/Value"},
        "m_TextLose": {"ref": "Panel/Record/Lose/Value"}, "m_TextTitle": {"ref": "Panel/Title"},
        "mUserinfo": {"ref": "Panel/UserInfo"},
        "m_RewardBoxs": [{"ref": "Panel/Rewards/%d" % t} for t in range(2, 21)],
        "TAP_ChangeID": {"ref": "ChangeID"}, "_adultDirtyNames": {"asset": "Text/AdultDirtyNames"},
        "inputField": {"ref": "ChangeID/Box/Input"}, "_Message": {"ref": "Message"},
        "_TextMessage": {"ref": "Message/Box/Text"}, "_imgChangeId": {"ref": "Panel/ButtonChangeID"},
        "_TextNickChage": {"ref": "ChangeID/Box/Caption"}}, (680, 1160), [
        h.user_info("UserInfo", None, (-95, 420), (430, 100)),
        sbutton("ButtonChangeID", (235, 420), (170, 100), "Sprite/UI/Button_Yellow", panel="../..", children=[
            keyed("Label", "Rank_Rename", (0, 18), (160, 40), 24, INK),
            node("Price", rect((0, -22), (150, 36)), None, [
                node("Icon", rect((-40, 0), (30, 30)), [img("Sprite/Icon/Ruby")]),
                figure("Text", "1000", (18, 0), (90, 34), 22)])]),
        node("Record", rect((0, 285), (620, 160)), [img("Sprite/UI/Panel_Dark", imageType="Sliced")], [
            node("Win", rect((-210, 30), (180, 90)), None, [
                keyed("Label", "Rank_Wins", (0, 22), (180, 36), 22, "#C0C8E0"),
                value("Value", (0, -16), (180, 44), 34, "#80C0FF")]),
            node("Rate", rect((0, 30), (220, 90)), None, [
                keyed("Label", "Rank_WinRate", (0, 22), (220, 36), 22, "#C0C8E0"),
                value("Value", (-10, -16), (120, 50), 40, "#FFE080", align="MiddleRight"),
                keyed("Unit", "Rank_Percent", (70, -16), (40, 50), 30, "#FFE080", align="MiddleLeft")]),
            node("Lose", rect((210, 30), (180, 90)), None, [
                keyed("Label", "Rank_Losses", (0, 22), (180, 36), 22, "#C0C8E0"),
                value("Value", (0, -16), (180, 44), 34, "#FF9080")]),
            node("Gauge", rect((0, -45), (560, 24)), [img("Sprite/UI/White", color=[0.35, 0.6, 1, 1])], [
                node("Fill", rect((0, 0), (560, 24)), [img("Sprite/UI/White", imageType="Filled",
                                                           fillMethod="Horizontal", fillOrigin=1, fillAmount=1,
                                                           color=[1, 0.42, 0.36, 1])])])]),
        keyed("RewardsTitle", "Rank_Rewards", (0, 172), (600, 50), 30, INK),
        node("Rewards", rect((0, 0), (640, 640)), None, [tier_box(t) for t in range(2, 21)]),
        sbutton("ButtonX", (0, -515), (240, 84), "Sprite/UI/Button_Gray", "Close", 28)],
        "Rank_Profile", more=())
    profile["children"] += [rename_panel, message]
    write("Prefab/Popup/UserRankPopup", profile)

    # ------------------------------------------------------------ the ranking page's help
    def tab(name, x, key):
        return node(name, rect((x, 370), (270, 84)), [img("Sprite/UI/White", color=[0, 0, 0, 0]), h.bscript("../..")], [
            node("Img", rect((0, 0), (270, 84)), [img("Sprite/UI/Button_Gray", imageType="Sliced")]),
            node("Off", rect((0, 0), (270, 84)), [img("Sprite/UI/Button_Blue", imageType="Sliced")]),
            keyed("Label", key, (0, 0), (260, 80), 28)])

    def tier_line(tier):
        k = tier - 1
        col, row = k % 4, k // 4
        rating = 0 if tier == 1 else THRESHOLDS[tier - 2]
        return node("Tier%d" % tier, rect((-210 + col * 140, 150 - row * 92), (130, 86)), None, [
            node("Icon", rect((0, 14), (54, 54)), [img("Sprite/Rank/Rank_%02d" % tier)]),
            figure("Rating", "%d+" % rating, (0, -30), (130, 28), 20, INK)])

    def reward_line(tier):
        k = tier - 2
        col, row = k % 4, k // 4
        kind, amount = TIER_REWARDS[k]
        return node("Tier%d" % tier, rect((-210 + col * 140, 120 - row * 100), (130, 96)), None, [
            node("Icon", rect((-34, 0), (50, 50)), [img("Sprite/Rank/Rank_%02d" % tier)]),
            node("Reward", rect((30, 8), (44, 44)), [img("Sprite/Icon/" + kind)]),
            figure("Amount", "+%d" % amount if amount else "", (30, -30), (80, 26), 18)])

    help_popup = h.popup_frame("RankToolTipPopup", {
        "type": "RankToolTipPopup", "mImgBtnInfo": {"ref": "Panel/ButtonInfo/Img"},
        "mImgBtnReward": {"ref": "Panel/ButtonReward/Img"}, "mOffBtnInfo": {"ref": "Panel/ButtonInfo/Off"},
        "mOffBtnReward": {"ref": "Panel/ButtonReward/Off"}, "mInfo": {"ref": "Panel/Info"},
        "mReward": {"ref": "Panel/Reward"}, "_textRewardText": {"ref": "Panel/RewardText"}}, (660, 1000), [
        tab("ButtonInfo", -140, "RankHelp_InfoTab"), tab("ButtonReward", 140, "RankHelp_RewardTab"),
        node("Info", rect((0, -40), (620, 720)), None, [
            keyed("Text", "RankHelp_Info", (0, 270), (580, 130), 26, INK)] + [tier_line(t) for t in range(1, 21)]),
        node("Reward", rect((0, -15), (620, 700)), None, [reward_line(t) for t in range(2, 21)], active=False),
        keyed("RewardText", "RankHelp_Reward", (0, 250), (580, 110), 26, INK),
        sbutton("ButtonOk", (0, -430), (240, 84), "Sprite/UI/Button_Green", "OK", 30)], "RankHelp_Title")
    write("Prefab/Popup/RankToolTipPopup", help_popup)

    # ------------------------------------------------------------ the position reward
    write("Prefab/Popup/RankRewardPopup", h.popup_frame("RankRewardPopup", {
        "type": "RankRewardPopup", "mTextRank": {"ref": "Panel/Place/Value"},
        "mTextRuby": {"ref": "Panel/Ruby/Text"}}, (600, 520), [
        node("Place", rect((0, 90), (400, 110)), None, [
            keyed("Label", "RankReward_Place", (0, 30), (400, 44), 26, INK),
            value("Value", (0, -22), (400, 60), 48, "#B04000")]),
        node("Ruby", rect((0, -40), (300, 90)), [img("Sprite/UI/Panel_Dark", imageType="Sliced")], [
            node("Icon", rect((-80, 0), (64, 64)), [img("Sprite/Icon/Ruby")]),
            value("Text", (30, 0), (170, 70), 40, "#FFE080")]),
        sbutton("ButtonOk", (0, -180), (240, 84), "Sprite/UI/Button_Green", "OK", 30)], "RankReward_Title"))

    msg = h.msg
    return [
        msg("Rank_Profile", "PvP profile", ko="PvP 프로필", ja="PvPプロフィール", zhCN="PvP资料", zhTW="PvP資料",
            de="PvP-Profil", th="โปรไฟล์ PvP", hi="PvP प्रोफ़ाइल"),
        msg("Rank_Rename", "Rename", ko="이름 변경", ja="名前変更", zhCN="改名", zhTW="改名", de="Umbenennen",
            th="เปลี่ยนชื่อ", hi="नाम बदलें"),
        msg("Rank_NameHint", "3-10 letters or digits", ko="3~10자의 글자 또는 숫자", ja="3〜10文字の文字か数字",
            zhCN="3-10个字母或数字", zhTW="3-10個字母或數字", de="3-10 Buchstaben oder Ziffern",
            th="ตัวอักษรหรือตัวเลข 3-10 ตัว", hi="3-10 अक्षर या अंक"),
        msg("Rank_Wins", "Wins", ko="승리", ja="勝利", zhCN="胜利", zhTW="勝利", de="Siege", th="ชนะ", hi="जीत"),
        msg("Rank_Losses", "Losses", ko="패배", ja="敗北", zhCN="失败", zhTW="失敗", de="Niederlagen", th="แพ้",
            hi="हार"),
        msg("Rank_WinRate", "Win rate", ko="승률", ja="勝率", zhCN="胜率", zhTW="勝率", de="Siegquote", th="อัตราชนะ",
            hi="जीत दर"),
        msg("Rank_Percent", "%"),
        msg("Rank_Rewards", "Tier rewards", ko="등급 보상", ja="ランク報酬", zhCN="段位奖励", zhTW="段位獎勵",
            de="Rangbelohnungen", th="รางวัลระดับ", hi="टियर इनाम"),
        msg("RankHelp_Title", "PvP ranks", ko="PvP 등급", ja="PvPランク", zhCN="PvP段位", zhTW="PvP段位",
            de="PvP-Ränge", th="ระดับ PvP", hi="PvP रैंक"),
        msg("RankHelp_InfoTab", "Tiers", ko="등급", ja="ランク", zhCN="段位", zhTW="段位", de="Ränge", th="ระดับ",
            hi="टियर"),
        msg("RankHelp_RewardTab", "Rewards", ko="보상", ja="報酬", zhCN="奖励", zhTW="獎勵", de="Belohnungen",
            th="รางวัล", hi="इनाम"),
        msg("RankHelp_Info", "Win PvP battles to raise your rating. Your tier follows your rating; a rating on "
            "a tier's figure belongs to that tier.",
            ko="PvP 대전에서 이기면 점수가 오릅니다. 등급은 점수를 따르며, 기준 점수에 도달하면 그 등급이 됩니다.",
            ja="PvP対戦に勝つとレートが上がります。ランクはレートで決まり、基準値に達するとそのランクになります。",
            zhCN="赢得PvP对战可提高积分。段位由积分决定，达到门槛即升入该段位。",
            zhTW="贏得PvP對戰可提高積分。段位由積分決定，達到門檻即升入該段位。",
            de="Gewinne PvP-Duelle, um deine Wertung zu steigern. Dein Rang folgt der Wertung; wer die Marke "
               "eines Rangs erreicht, gehört zu ihm."),
        msg("RankHelp_Reward", "Each tier you reach pays its reward once. Claim it in your PvP profile.",
            ko="도달한 등급마다 보상을 한 번 받을 수 있습니다. PvP 프로필에서 받으세요.",
            ja="到達したランクごとに一度だけ報酬がもらえます。PvPプロフィールで受け取りましょう。",
            zhCN="每达到一个段位可领取一次奖励。请在PvP资料中领取。", zhTW="每達到一個段位可領取一次獎勵。請在PvP資料中領取。",
            de="Jeder erreichte Rang zahlt seine Belohnung einmal. Hol sie dir im PvP-Profil."),
        msg("RankReward_Title", "Ranking reward", ko="랭킹 보상", ja="ランキング報酬", zhCN="排行奖励", zhTW="排行獎勵",
            de="Ranglistenbelohnung", th="รางวัลอันดับ", hi="रैंकिंग इनाम"),
        msg("RankReward_Place", "Your place", ko="내 순위", ja="あなたの順位", zhCN="你的名次", zhTW="你的名次",
            de="Dein Platz", th="อันดับของคุณ", hi="आपका स्थान"),
    ]
