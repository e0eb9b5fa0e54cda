"""The progression screens' layouts, written by make_lobby_layouts.py with its helpers (`h`): stage 1's lesson
inside the battle scene "Game", its help pages "TutorialPopup", the pause popup, the agreement scene
"AgreeScene", the consent scene "GdprScene" and the consent popup "GdprPopup". Returns the keyed messages
they use."""
import json
import os

# Pictures of the pause popup's buttons, by language (other languages, Korean, Japanese).
def lang_set(sprite):
    return [{"sprite": sprite}] * 3


def build(h):
    node, rect, img, keyed, button, mbutton, write = h.node, h.rect, h.img, h.keyed, h.button, h.mbutton, h.write
    INK, ROOT = h.INK, h.ROOT
    T = "/UI/Tutorial"

    # ------------------------------------------------------------ stage 1's lesson in the battle scene
    def cover():
        return node("Cover", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.62])])

    def layer(n, targets=()):
        return node("Layer%d" % n, "fill", [{"type": "ObjectLayer_Script", "m_Targets": [{"ref": t} for t in targets]}],
                    [cover()], active=False)

    def info(name, first, pos, size, second=None):
        c = {"type": "TutorialInfoText", "m_TextIndex1": first, "m_Text": {"ref": "."}}
        if second is not None:
            c.update(isMergeText=True, m_TextIndex2=second)
        return node(name, rect(pos, size), [h.txt(28, "#FFFFFF"), c])

    def panel(n, first, y, ok=True, second=None, extra=()):
        kids = [info("Text", first, (0, 30 if ok else 0), (600, 120), second)]
        if ok:
            kids.append(button("Button_O_Step%d" % n, T, (0, -70), (160, 72), "Sprite/UI/Button_Green", key="OK"))
        kids += list(extra)
        return node("Step%d" % n, rect((0, y), (660, 260 if ok else 170), (0.5, 0.5)),
                    [img("Sprite/UI/Panel_Dark", imageType="Sliced")], kids, active=False)

    hand = node("Hand", rect((0, 0), (90, 90)), [img("Sprite/Icon/Hand", raycastTarget=False)])
    tutorial = node("Tutorial", "fill", [{
        "type": "TutorialStep_Script",
        **{"m_Step%dLayer" % n: {"ref": T + "/Layer%d" % n} for n in range(1, 8)},
        **{"m_Step%d" % n: {"ref": T + "/Step%d" % n} for n in range(1, 8)},
        "m_Tuto7Hand": {"ref": T + "/Step7/Hand"}}], [
        layer(1, ["/UI/HUD/StageUi/SpBox"]), layer(2, ["/UI/HUD/StageUi/ButtonRandom"]), layer(3), layer(4),
        layer(5, ["/UI/HUD/StageUi/ButtonSpUp3"]), layer(6), layer(7),
        panel(1, 290, 120), panel(2, 291, 120, ok=False), panel(3, 292, 330), panel(4, 293, 330),
        panel(5, 294, 120, ok=False), panel(6, 295, 330, second=296), panel(7, 297, 330, ok=False, extra=[hand]),
    ], active=False)
    game_path = os.path.join(ROOT, "Scenes/Game.json")
    game = json.load(open(game_path, encoding="utf-8"))
    ui = game["roots"][0]
    kids = [c for c in ui["children"] if c["name"] != "Tutorial"]
    # The lesson sits above the HUD it lifts from, and the ready banner above the lesson.
    at = next(i for i, c in enumerate(kids) if c["name"] == "StandBy")
    kids.insert(at, tutorial)
    ui["children"] = kids
    h.resolve_refs(tutorial, "Tutorial")
    with open(game_path, "w", encoding="utf-8") as f:
        json.dump(game, f, indent=1, ensure_ascii=False)
        f.write("\n")

    # ------------------------------------------------------------ the help pages
    def page(i):
        return node("Page%d" % i, rect((0, 20), (560, 420)), None, [
            node("Picture", rect((0, 90), (200, 200)), [img(["Sprite/Icon/Sp", "Sprite/Icon/Turret", "Sprite/Icon/Plus",
                                                              "Sprite/Icon/Heart"][i])]),
            keyed("Text", "Tutorial_Help%d" % i, (0, -100), (540, 160), 28, INK)], active=(i == 0))

    P = "/TutorialPopup"
    write("Prefab/Popup/TutorialPopup", h.popup_frame("TutorialPopup", {
        "type": "TutorialPopup", "m_Pages": [{"ref": "Panel/Page%d" % i} for i in range(4)]}, (640, 760),
        [page(i) for i in range(4)] + [
            button("Button_Back", "../..", (-200, -300), (150, 84), "Sprite/UI/Button_Gray", icon="Sprite/Icon/Back"),
            button("Button_Close", "../..", (0, -300), (190, 84), "Sprite/UI/Button_Green", key="Close"),
            button("Button_Next", "../..", (200, -300), (150, 84), "Sprite/UI/Button_Blue", key="Tutorial_Next", fs=26)],
        "Tutorial_HelpTitle"))

    # ------------------------------------------------------------ the pause popup
    def pbutton(name, pos, size, sprite, key=None, icon=None):
        kids = []
        if icon:
            kids.append(node("Icon", rect((0, 0), (64, 64)), [img(icon)]))
        if key:
            kids.append(keyed("Label", key, (0, 0), size, 28))
        return node(name, rect(pos, size), [img(sprite, imageType="Sliced"),
                                             {"type": "Button_Script", "Panel_Transform": {"ref": "../.."}}], kids)

    pause = node("PausePopup", "fill", [{
        "type": "PausePopup", "_isPopup": True, "_popUp": {"ref": "Panel"}, "_imgPopupBg": {"ref": "Dim"},
        "mImgBgm": {"ref": "Panel/ButtonBgm/Icon"}, "mImgEff": {"ref": "Panel/ButtonEff/Icon"},
        "mImgHelp": {"ref": "Panel/ButtonHelp"}, "mImgMenu": {"ref": "Panel/ButtonMenu"},
        "mImgRetry": {"ref": "Panel/ButtonRetry"}, "mImgContinue": {"ref": "Panel/ButtonContinue"},
        "mSprBgmOns": lang_set("Sprite/Icon/Music_On"), "mSprBgmOffs": lang_set("Sprite/Icon/Music_Off"),
        "mSprEffOns": lang_set("Sprite/Icon/Sound_On"), "mSprEffOffs": lang_set("Sprite/Icon/Sound_Off"),
        "mSprHelps": lang_set("Sprite/UI/Button_Yellow"), "mSprMenus": lang_set("Sprite/UI/Button_Gray"),
        "mSprRetry": lang_set("Sprite/UI/Button_Blue"), "mSprContinues": lang_set("Sprite/UI/Button_Green")}], [
        node("Dim", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0])]),
        node("Panel", rect((0, 0), (560, 700)), [img("Sprite/UI/Popup_Bg", imageType="Sliced")], [
            keyed("Title", "Battle_Pause", (0, 290), (500, 60), 40, INK),
            pbutton("ButtonBgm", (-90, 170), (130, 110), "Sprite/UI/Button_Yellow", icon="Sprite/Icon/Music_On"),
            pbutton("ButtonEff", (90, 170), (130, 110), "Sprite/UI/Button_Yellow", icon="Sprite/Icon/Sound_On"),
            pbutton("ButtonContinue", (0, 30), (380, 90), "Sprite/UI/Button_Green", key="Battle_Continue"),
            pbutton("ButtonRetry", (0, -80), (380, 90), "Sprite/UI/Button_Blue", key="Battle_Retry"),
            pbutton("ButtonMenu", (0, -190), (380, 90), "Sprite/UI/Button_Gray", key="Battle_Lobby"),
            pbutton("ButtonHelp", (0, -290), (380, 80), "Sprite/UI/Button_Yellow", key="Tutorial_HelpTitle")])])
    write("Prefab/Popup/PausePopup", pause)

    # ------------------------------------------------------------ agreement and consent
    def plain_scene(name, screen):
        return {"roots": [h.canvas([
            node("Background", "fill", [img("Sprite/UI/White", color=[0.1, 0.12, 0.2, 1])]),
            screen, node("UIScreen", "fill"), node("UIPopup", "fill")])]}

    def tick_row(name, y, key, handler, link, link_handler):
        return node(name, rect((0, y), (640, 150)), [img("Sprite/UI/Panel", imageType="Sliced")], [
            mbutton("Box", "/UI/Screen", handler, (-250, 0), (96, 96), "Sprite/UI/Panel_Dark", children=[
                node("Tick", rect((0, 0), (80, 80)), [img("Sprite/Icon/Check")], active=False)]),
            keyed("Text", key, (40, 25), (440, 70), 28, INK, align="MiddleLeft"),
            mbutton(link, "/UI/Screen", link_handler, (100, -40), (300, 56), "Sprite/UI/Button_Gray",
                    key="Agree_Read", fs=22)])

    agree = node("Screen", "fill", [{
        "type": "NewAgreeScene", "_imgAgreeUse": {"ref": "Use/Box/Tick"}, "_imgAgreeInfo": {"ref": "Info/Box/Tick"},
        "_btnStart": {"ref": "ButtonStart"}}], [
        keyed("Title", "Agree_Title", (0, 420), (640, 80), 44),
        keyed("Intro", "Agree_Intro", (0, 300), (640, 120), 28),
        tick_row("Use", 120, "Agree_Use", "agreeUse", "ButtonTermsofService", "ButtonTermsofService_URL"),
        tick_row("Info", -60, "Agree_Info", "agreeInfo", "ButtonPrivacy", "ButtonPrivacy_URL"),
        mbutton("ButtonStart", "/UI/Screen", "ButtonStart", (0, -300), (360, 100), key="Agree_Start", fs=34)])
    write("Scenes/AgreeScene", plain_scene("AgreeScene", agree))

    gdpr = node("Screen", "fill", [{
        "type": "VZ.GdprScene", "_closeBtn": {"ref": "ButtonDisagree"}, "_loadingPanel": {"ref": "Loading"},
        "_loadingIndicator": {"ref": "Loading/Spinner"}}], [
        keyed("Title", "Gdpr_Title", (0, 420), (640, 80), 44),
        node("Notice", rect((0, 120), (640, 420)), [img("Sprite/UI/Panel", imageType="Sliced")], [
            keyed("Text", "Gdpr_Notice", (0, 40), (580, 300), 28, INK),
            mbutton("ButtonDetail", "/UI/Screen", "viewDetail", (0, -160), (300, 60), "Sprite/UI/Button_Gray",
                    key="Gdpr_Detail", fs=24)]),
        mbutton("ButtonAgree", "/UI/Screen", "setAgree", (0, -230), (400, 100), key="Gdpr_Agree", fs=32),
        mbutton("ButtonDisagree", "/UI/Screen", "setDisagree", (0, -350), (400, 90), "Sprite/UI/Button_Gray",
                key="Gdpr_Disagree", fs=28),
        node("Loading", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.6])], [
            node("Spinner", rect((0, 0), (110, 110)), [img("Sprite/UI/Loading")])], active=False)])
    write("Scenes/GdprScene", plain_scene("GdprScene", gdpr))

    write("Prefab/Popup/GdprPopup", h.popup_frame("GdprPopup", {
        "type": "VZ.GdprPopup", "_firstPage": {"ref": "Panel/First"}, "_secondPage": {"ref": "Panel/Second"}},
        (640, 760), [
            node("First", rect((0, -20), (600, 640)), None, [
                keyed("Text", "Gdpr_Notice", (0, 130), (560, 300), 28, INK),
                mbutton("ButtonDetail", "../../..", "viewDetail", (0, -50), (300, 60), "Sprite/UI/Button_Gray",
                        key="Gdpr_Detail", fs=24),
                mbutton("ButtonAgree", "../../..", "setAgree", (-140, -220), (250, 90), key="Gdpr_Agree", fs=28),
                mbutton("ButtonNext", "../../..", "viewSeconePage", (140, -220), (250, 90), "Sprite/UI/Button_Gray",
                        key="Gdpr_Withdraw", fs=26)]),
            node("Second", rect((0, -20), (600, 640)), None, [
                keyed("Text", "Gdpr_WithdrawAsk", (0, 100), (560, 300), 28, INK),
                mbutton("ButtonAgree", "../../..", "setAgree", (-140, -220), (250, 90), key="Gdpr_Agree", fs=28),
                mbutton("ButtonDisagree", "../../..", "setDisagree", (140, -220), (250, 90), "Sprite/UI/Button_Gray",
                        key="Gdpr_Disagree", fs=26)], active=False)], "Gdpr_Title"))

    # ------------------------------------------------------------ the daily quests
    def quest_row(i):
        y = 330 - i * 96
        kids = [
            node("Plan", rect((-120, 18), (360, 40)), [h.txt(24, INK, "MiddleLeft")]),
            node("Bar", rect((-120, -20), (360, 24)), [img("Sprite/UI/Bar_Bg", imageType="Sliced")], [
                node("Fill", rect((0, 0), (360, 24)), [img("Sprite/UI/Bar_Fill", imageType="Filled",
                                                           fillMethod="Horizontal", fillAmount=0)])]),
            h.value("Progress", (-120, -20), (360, 24), 20, "#FFFFFF"),
            node("Ruby", rect((170, 0), (140, 60)), None, [
                node("Icon", rect((-40, 0), (44, 44)), [img("Sprite/Icon/Ruby")]),
                h.value("Text", (20, 0), (80, 44), 26, "#B04000", align="MiddleLeft")], active=False),
            node("Coin", rect((170, 0), (140, 60)), None, [
                node("Icon", rect((-40, 0), (44, 44)), [img("Sprite/Icon/Coin")]),
                h.value("Text", (20, 0), (80, 44), 26, "#B04000", align="MiddleLeft")], active=False),
            node("Box", rect((170, 0), (70, 70)), [img("Sprite/Icon/Box")], active=(i == 0)),
            node("Complete", rect((260, 0), (56, 56)), [img("Sprite/Icon/Check")], active=False)]
        return node(str(i), rect((0, y), (620, 88)), [
            img("Sprite/UI/Panel" if i else "Sprite/UI/Button_Yellow", imageType="Sliced"),
            {"type": "Button_Script", "Panel_Transform": {"ref": "../.."}},
            {"type": "QuestList", "m_TextQuestPlan": {"ref": "Plan"}, "m_TextFillAmout": {"ref": "Progress"},
             "m_ImgFillAmout": {"ref": "Bar/Fill"}, "m_RewardCoin": {"ref": "Coin"}, "m_CoinText": {"ref": "Coin/Text"},
             "m_RewardBox": {"ref": "Box"}, "m_RewardRuby": {"ref": "Ruby"}, "m_RubyText": {"ref": "Ruby/Text"},
             "m_Complete": {"ref": "Complete"}}], kids)

    # The turret-upgrade gauge: fifty upgrades open its box button, which the main screen pays.
    turret_gauge = node("TurretUp", rect((0, -432), (620, 96)), [
        img("Sprite/UI/Panel_Dark", imageType="Sliced"),
        {"type": "TireReward", "mCountText": {"ref": "Bar/Count"}, "mFillAmount": {"ref": "Bar/Fill"},
         "mBtn": {"ref": "ButtonTurretUp"}, "mOn": {"ref": "ButtonTurretUp/On"},
         "mOff": {"ref": "ButtonTurretUp/Off"}}], [
        node("Icon", rect((-265, 0), (64, 64)), [img("Sprite/Icon/Turret")]),
        keyed("Label", "Quest_TurretUp", (-60, 22), (330, 36), 22, "#C0C8E0", align="MiddleLeft"),
        node("Bar", rect((-60, -18), (330, 30)), [img("Sprite/UI/Bar_Bg", imageType="Sliced")], [
            node("Fill", rect((0, 0), (330, 30)), [img("Sprite/UI/Bar_Fill", imageType="Filled",
                                                       fillMethod="Horizontal", fillAmount=0)]),
            h.value("Count", (0, 0), (330, 30), 20, "#FFFFFF")]),
        node("ButtonTurretUp", rect((220, 0), (140, 76)), [
            img("Sprite/UI/Button_Yellow", imageType="Sliced"),
            {"type": "Button", "target": {"ref": ".."}, "method": "OpenTurretQuestDiaBox", "interactable": False}], [
            node("On", "fill", None, [node("Icon", rect((-38, 0), (50, 50)), [img("Sprite/Icon/Box")]),
                                      keyed("Label", "Lobby_Open", (22, 0), (80, 60), 22, INK)], active=False),
            node("Off", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.45])], [
                node("Icon", rect((0, 0), (50, 50)), [img("Sprite/Icon/Lock")])])])])

    write("Prefab/Popup/QuestPopUp", h.popup_frame("QuestPopUp", {
        "type": "QuestPopUp", "m_QuestLists": [{"ref": "Panel/%d" % i} for i in range(8)],
        "_textTime": {"ref": "Panel/Time/Text"}}, (680, 1180), [
            node("Time", rect((0, 410), (400, 44)), None, [
                node("Icon", rect((-150, 0), (40, 40)), [img("Sprite/Icon/Time")]),
                h.value("Text", (20, 0), (300, 44), 28, INK)])] + [quest_row(i) for i in range(8)] + [
            turret_gauge,
            button("Close", "../..", (0, -530), (220, 80), "Sprite/UI/Button_Gray", key="Close")],
        "Quest_Title"))

    # ------------------------------------------------------------ attendance
    def step_box(k):
        x = [-210, 0, 210, -210, 0, 210, 0][k]
        y = [190, 190, 190, -40, -40, -40, -270][k]
        return node("Box%d" % k, rect((x, y), (190, 210)), [
            img("Sprite/UI/Panel", imageType="Sliced"),
            {"type": "Button", "target": {"ref": "../.."}, "method": "ButtonBoxOpen", "interactable": False},
            {"type": "StepBox", "_sprGold": {"sprite": "Sprite/Icon/Coin"}, "_sprRuby": {"sprite": "Sprite/Icon/Ruby"},
             "_imgItem": {"ref": "Item"}, "_txtValue": {"ref": "Value"}, "_useImg": {"ref": "Used"},
             "_seleteImg": {"ref": "Selected"}, "_button": {"ref": "."}}], [
            node("Selected", rect((0, 0), (200, 220)), [img("Sprite/UI/Frame", imageType="Sliced",
                                                            color=[1, 0.8, 0.2, 1])], active=False),
            node("Item", rect((0, 25), (110, 110)), [img("Sprite/Icon/Coin")]),
            h.value("Value", (0, -70), (180, 40), 22, INK),
            # The tile's own rounded panel, darkened, so the claimed mark keeps the tile's corners.
            node("Used", rect((0, 0), (190, 210)), [img("Sprite/UI/Panel", imageType="Sliced", color=[0, 0, 0, 0.45])], [
                node("Check", rect((0, 10), (100, 100)), [img("Sprite/Icon/Check")])], active=False)])

    attendance = h.popup_frame("AttendanceStepPopup", {
        "type": "AttendanceStepPopup", "_panelLoding": {"ref": "Loading"},
        "_stepBoxs": [{"ref": "Panel/Box%d" % k} for k in range(7)], "_textTitle": {"ref": "Panel/Title"}},
        (680, 900), [h.value("Title", (0, 390), (600, 60), 40, INK)] + [step_box(k) for k in range(7)] + [
            mbutton("ButtonClose", "../..", "ButtonClose", (230, -380), (160, 72), "Sprite/UI/Button_Gray", key="Close")],
        None)
    attendance["children"].append(node("Loading", "fill", [img("Sprite/UI/White", color=[0, 0, 0, 0.5])], [
        node("Spinner", rect((0, 0), (110, 110)), [img("Sprite/UI/Loading")])], active=False))
    write("Prefab/Popup/AttendanceStepPopup", attendance)

    msg = h.msg
    return [
        msg("Quest_TurretUp", "Upgrade turrets", ko="터렛 강화", ja="タレット強化", zhCN="升级炮塔", zhTW="升級砲塔",
            de="Türme verbessern", th="อัปเกรดป้อม", hi="टरेट अपग्रेड करें"),
        msg("Quest_Title", "Daily quests", ko="일일 퀘스트", ja="デイリークエスト", zhCN="每日任务", zhTW="每日任務",
            de="Tagesaufgaben", th="เควสต์ประจำวัน", hi="दैनिक क्वेस्ट"),
        msg("Tutorial_HelpTitle", "How to play", ko="게임 방법", ja="遊び方", zhCN="玩法", zhTW="玩法", de="Spielanleitung",
            th="วิธีเล่น", hi="कैसे खेलें"),
        msg("Tutorial_Next", "Next", ko="다음", ja="次へ", zhCN="下一页", zhTW="下一頁", de="Weiter", th="ถัดไป", hi="आगे"),
        msg("Tutorial_Help0", "Defeating monsters earns SP. Summon turrets with it.",
            ko="몬스터를 물리치면 SP를 얻습니다. SP로 터렛을 소환하세요.", ja="モンスターを倒すとSPがもらえます。SPでタレットを召喚しましょう。",
            zhCN="击败怪物获得SP，用SP召唤炮塔。", zhTW="擊敗怪物獲得SP，用SP召喚砲塔。",
            de="Besiegte Monster bringen SP. Damit beschwörst du Türme.", th="กำจัดมอนสเตอร์เพื่อรับ SP แล้วใช้เรียกป้อม",
            hi="राक्षसों को हराकर SP मिलता है। उससे टरेट बुलाएँ।"),
        msg("Tutorial_Help1", "A summon places a random turret of your deck on a free tile.",
            ko="소환하면 덱의 터렛 하나가 빈 칸에 무작위로 놓입니다.", ja="召喚するとデッキのタレットがランダムに空きマスへ置かれます。",
            zhCN="召唤会把卡组中的随机炮塔放到空格上。", zhTW="召喚會把牌組中的隨機砲塔放到空格上。",
            de="Eine Beschwörung stellt einen zufälligen Turm deines Decks auf ein freies Feld.",
            th="การเรียกจะวางป้อมสุ่มจากเด็คลงช่องว่าง", hi="बुलाने पर आपके डेक का कोई टरेट खाली खाने पर रखा जाता है।"),
        msg("Tutorial_Help2", "Drag a turret onto one of the same kind and level to merge them.",
            ko="같은 종류와 레벨의 터렛 위로 끌어 놓으면 합쳐집니다.", ja="同じ種類とレベルのタレットに重ねると合体します。",
            zhCN="把炮塔拖到同种同级的炮塔上即可合成。", zhTW="把砲塔拖到同種同級的砲塔上即可合成。",
            de="Zieh einen Turm auf einen gleichen Turm gleicher Stufe, um sie zu verschmelzen.",
            th="ลากป้อมไปวางบนป้อมชนิดและเลเวลเดียวกันเพื่อรวม", hi="एक टरेट को उसी तरह और स्तर के टरेट पर खींचकर मिलाएँ।"),
        msg("Tutorial_Help3", "A monster that reaches the end of the path costs a life.",
            ko="길 끝에 도달한 몬스터는 생명 하나를 빼앗습니다.", ja="道の終わりに着いたモンスターはライフを1つ奪います。",
            zhCN="到达路径终点的怪物会夺走一条生命。", zhTW="到達路徑終點的怪物會奪走一條生命。",
            de="Ein Monster am Ende des Wegs kostet ein Leben.", th="มอนสเตอร์ที่ถึงปลายทางจะทำให้เสียหนึ่งชีวิต",
            hi="रास्ते के अंत तक पहुँचा राक्षस एक जीवन ले लेता है।"),
        msg("Agree_Title", "Terms of service", ko="이용약관 동의", ja="利用規約", zhCN="服务条款", zhTW="服務條款",
            de="Nutzungsbedingungen", th="ข้อกำหนดการใช้งาน", hi="सेवा की शर्तें"),
        msg("Agree_Intro", "Please agree to both to start the game.", ko="게임을 시작하려면 아래 두 항목에 모두 동의해 주세요.",
            ja="ゲームを始めるには両方に同意してください。", zhCN="请同意以下两项后开始游戏。", zhTW="請同意以下兩項後開始遊戲。",
            de="Bitte stimme beidem zu, um zu spielen.", th="โปรดยอมรับทั้งสองข้อเพื่อเริ่มเกม", hi="खेल शुरू करने के लिए दोनों से सहमत हों।"),
        msg("Agree_Use", "I agree to the terms of service.", ko="이용약관에 동의합니다.", ja="利用規約に同意します。",
            zhCN="我同意服务条款。", zhTW="我同意服務條款。", de="Ich stimme den Nutzungsbedingungen zu.",
            th="ฉันยอมรับข้อกำหนดการใช้งาน", hi="मैं सेवा की शर्तों से सहमत हूँ।"),
        msg("Agree_Info", "I agree to the collection of personal information.", ko="개인정보 수집 및 이용에 동의합니다.",
            ja="個人情報の収集に同意します。", zhCN="我同意收集个人信息。", zhTW="我同意收集個人資訊。",
            de="Ich stimme der Erhebung persönlicher Daten zu.", th="ฉันยอมรับการเก็บข้อมูลส่วนบุคคล",
            hi="मैं व्यक्तिगत जानकारी के संग्रह से सहमत हूँ।"),
        msg("Agree_Read", "Read", ko="보기", ja="読む", zhCN="查看", zhTW="查看", de="Lesen", th="อ่าน", hi="पढ़ें"),
        msg("Agree_Start", "Start", ko="시작하기", ja="スタート", zhCN="开始", zhTW="開始", de="Start", th="เริ่ม", hi="शुरू करें"),
        msg("Gdpr_Title", "Privacy consent", ko="개인정보 동의", ja="プライバシーの同意", zhCN="隐私同意", zhTW="隱私同意",
            de="Datenschutz-Einwilligung", th="ความยินยอมด้านความเป็นส่วนตัว", hi="गोपनीयता सहमति"),
        msg("Gdpr_Notice", "We and our partners use data from this device to show adverts and to improve the game. "
            "You can change your choice later in the options.",
            ko="광고 표시와 게임 개선을 위해 이 기기의 데이터를 사용합니다. 선택은 나중에 옵션에서 바꿀 수 있습니다.",
            ja="広告の表示とゲームの改善のため、この端末のデータを使用します。選択は後でオプションから変更できます。",
            de="Wir und unsere Partner nutzen Daten dieses Geräts für Werbung und um das Spiel zu verbessern. "
               "Du kannst deine Wahl später in den Optionen ändern."),
        msg("Gdpr_Detail", "Details", ko="자세히", ja="詳細", zhCN="详情", zhTW="詳情", de="Details", th="รายละเอียด",
            hi="विवरण"),
        msg("Gdpr_Agree", "I agree", ko="동의", ja="同意する", zhCN="同意", zhTW="同意", de="Zustimmen", th="ยอมรับ",
            hi="सहमत"),
        msg("Gdpr_Disagree", "I do not agree", ko="동의 안 함", ja="同意しない", zhCN="不同意", zhTW="不同意",
            de="Ablehnen", th="ไม่ยอมรับ", hi="असहमत"),
        msg("Gdpr_Withdraw", "Withdraw", ko="철회", ja="撤回", zhCN="撤回", zhTW="撤回", de="Widerrufen", th="ถอนความยินยอม",
            hi="वापस लें"),
        msg("Gdpr_WithdrawAsk", "Without your consent the game cannot run and will close. It asks again at the next start.",
            ko="동의하지 않으면 게임을 실행할 수 없어 종료됩니다. 다음 실행 때 다시 묻습니다.",
            ja="同意がないとゲームは終了します。次回の起動時にもう一度確認します。",
            de="Ohne deine Einwilligung wird das Spiel beendet. Beim nächsten Start fragt es erneut."),
    ]
