#!/usr/bin/env python3
"""Keys the words of the battle's layouts and the start-up stand-in scenes through the keyed messages:
every listed literal text becomes a TextLocalize with its key, and the keys with their translations go
into Text/LocalizingMessages.json. The ruby and coin balances of the battle's popups get their icons. Run it after make_battle_layouts.py (which calls it), or on its own;
running it again changes nothing. Standard library only."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_lobby_layouts as lobby  # noqa: E402  (the message writer; importing it rewrites the lobby layouts)

ROOT = lobby.ROOT
msg = lobby.msg

# English text in the layouts -> the keyed message that replaces it.
TEXTS = [
    msg("Battle_Continue_Title", "CONTINUE?", ko="계속할까요?", ja="コンティニュー？", zhCN="继续？", zhTW="繼續？", de="WEITER?",
        th="เล่นต่อ?", hi="जारी रखें?"),
    msg("Battle_Continue_Video", "Watch video: continue", ko="영상 보고 계속하기", ja="動画を見て続ける", zhCN="观看视频继续",
        zhTW="觀看影片繼續", de="Video ansehen: weiter", th="ดูวิดีโอเพื่อเล่นต่อ", hi="वीडियो देखें: जारी रखें"),
    msg("Battle_Free", "FREE", ko="무료", ja="無料", zhCN="免费", zhTW="免費", de="GRATIS", th="ฟรี", hi="मुफ़्त"),
    msg("Battle_Continue", "Continue", ko="계속하기", ja="続ける", zhCN="继续", zhTW="繼續", de="Weiter", th="เล่นต่อ",
        hi="जारी रखें"),
    msg("Battle_Sp500", "+500 SP", ko="+500 SP", ja="+500 SP", th="+500 SP", hi="+500 SP"),
    msg("Battle_NoThanks", "No thanks", ko="괜찮아요", ja="やめておく", zhCN="不用了", zhTW="不用了", de="Nein danke",
        th="ไม่เป็นไร", hi="नहीं, धन्यवाद"),
    msg("Battle_GiveUp_Title", "GIVE UP", ko="항복", ja="降参", zhCN="认输", zhTW="認輸", de="AUFGEBEN", th="ยอมแพ้",
        hi="हार मानें"),
    msg("Battle_GiveUp_Ask", "Give up this match?", ko="이 대전을 포기할까요?", ja="この対戦を降参しますか？", zhCN="要放弃这场对战吗？",
        zhTW="要放棄這場對戰嗎？", de="Dieses Duell aufgeben?", th="ยอมแพ้การแข่งขันนี้?", hi="यह मुकाबला छोड़ दें?"),
    msg("Battle_GiveUp", "Give up", ko="포기", ja="降参する", zhCN="放弃", zhTW="放棄", de="Aufgeben", th="ยอมแพ้",
        hi="हार मानें"),
    msg("Battle_Back", "Back", ko="돌아가기", ja="戻る", zhCN="返回", zhTW="返回", de="Zurück", th="กลับ", hi="वापस"),
    msg("Battle_Pause", "PAUSE", ko="일시 정지", ja="一時停止", zhCN="暂停", zhTW="暫停", de="PAUSE", th="หยุดชั่วคราว",
        hi="विराम"),
    msg("Battle_Retry", "Retry", ko="다시 하기", ja="リトライ", zhCN="重试", zhTW="重試", de="Nochmal", th="ลองใหม่",
        hi="फिर से"),
    msg("Battle_Lobby", "Lobby", ko="로비", ja="ロビー", zhCN="大厅", zhTW="大廳", de="Lobby", th="ล็อบบี้", hi="लॉबी"),
    msg("Battle_Infinity_Title", "INFINITY", ko="무한 모드", ja="無限モード", zhCN="无限模式", zhTW="無限模式", de="ENDLOS",
        th="โหมดไม่สิ้นสุด", hi="अनंत"),
    msg("Battle_Score", "SCORE", ko="점수", ja="スコア", zhCN="分数", zhTW="分數", de="PUNKTE", th="คะแนน", hi="स्कोर"),
    msg("Battle_Best", "BEST", ko="최고", ja="ベスト", zhCN="最佳", zhTW="最佳", de="BESTWERT", th="สูงสุด", hi="सर्वश्रेष्ठ"),
    msg("Battle_New", "NEW", ko="신기록", ja="NEW", zhCN="新纪录", zhTW="新紀錄", de="NEU", th="ใหม่", hi="नया"),
    msg("Battle_VideoRubies", "Video: +30 rubies", ko="영상: 루비 +30", ja="動画：ルビー+30", zhCN="视频：红宝石+30",
        zhTW="影片：紅寶石+30", de="Video: +30 Rubine", th="วิดีโอ: +30 ทับทิม", hi="वीडियो: +30 रूबी"),
    msg("Battle_PvpResult", "BATTLE RESULT", ko="대전 결과", ja="対戦結果", zhCN="对战结果", zhTW="對戰結果",
        de="DUELLERGEBNIS", th="ผลการต่อสู้", hi="मुकाबले का परिणाम"),
    msg("Battle_Victory", "VICTORY", ko="승리", ja="勝利", zhCN="胜利", zhTW="勝利", de="SIEG", th="ชนะ", hi="जीत"),
    msg("Battle_Defeat", "DEFEAT", ko="패배", ja="敗北", zhCN="失败", zhTW="失敗", de="NIEDERLAGE", th="แพ้", hi="हार"),
    msg("Battle_StageResult", "STAGE RESULT", ko="스테이지 결과", ja="ステージ結果", zhCN="关卡结果", zhTW="關卡結果",
        de="LEVELERGEBNIS", th="ผลด่าน", hi="स्टेज परिणाम"),
    msg("Battle_Failed", "FAILED", ko="실패", ja="失敗", zhCN="失败", zhTW="失敗", de="GESCHEITERT", th="ล้มเหลว",
        hi="असफल"),
    msg("Battle_StarBoxReady", "A star box is ready!", ko="별 상자를 열 수 있어요!", ja="スターボックスが開けられます！",
        zhCN="星星宝箱可以打开了！", zhTW="星星寶箱可以打開了！", de="Eine Sternenkiste ist bereit!", th="กล่องดาวพร้อมแล้ว!",
        hi="स्टार बॉक्स तैयार है!"),
    msg("Battle_Next", "Next", ko="다음", ja="次へ", zhCN="下一关", zhTW="下一關", de="Weiter", th="ถัดไป", hi="अगला"),
    msg("Battle_Review_Title", "REVIEW", ko="리뷰", ja="レビュー", zhCN="评价", zhTW="評價", de="BEWERTUNG", th="รีวิว",
        hi="समीक्षा"),
    msg("Battle_Review", "Review", ko="리뷰하기", ja="レビューする", zhCN="去评价", zhTW="去評價", de="Bewerten", th="รีวิว",
        hi="समीक्षा दें"),
    msg("Battle_Later", "Later", ko="나중에", ja="あとで", zhCN="稍后", zhTW="稍後", de="Später", th="ภายหลัง", hi="बाद में"),
    msg("Battle_Summon", "SUMMON", ko="소환", ja="召喚", zhCN="召唤", zhTW="召喚", de="BESCHWÖREN", th="เรียก", hi="बुलाएँ"),
    msg("Battle_Sale", "SALE", ko="할인", ja="セール", zhCN="特价", zhTW="特價", de="RABATT", th="ลดราคา", hi="छूट"),
    msg("Battle_Max", "MAX", ko="최대", ja="MAX", zhCN="满级", zhTW="滿級", de="MAX", th="สูงสุด", hi="अधिकतम"),
    msg("Battle_Stage", "STAGE", ko="스테이지", ja="ステージ", zhCN="关卡", zhTW="關卡", de="LEVEL", th="ด่าน", hi="स्टेज"),
    msg("Battle_Ready", "READY", ko="준비", ja="READY", zhCN="准备", zhTW="準備", de="BEREIT", th="พร้อม", hi="तैयार"),
    msg("Battle_Start", "START!", ko="시작!", ja="スタート！", zhCN="开始！", zhTW="開始！", de="LOS!", th="เริ่ม!",
        hi="शुरू!"),
    msg("Battle_Hint", "Summon turrets and drag two alike to merge", ko="터렛을 소환하고 같은 터렛 둘을 끌어 합치세요",
        ja="タレットを召喚し、同じもの同士をドラッグして合体させよう", zhCN="召唤炮塔，拖动两个相同的炮塔进行合成",
        zhTW="召喚砲塔，拖動兩個相同的砲塔進行合成", de="Beschwöre Türme und zieh zwei gleiche zusammen",
        th="เรียกป้อมแล้วลากสองป้อมที่เหมือนกันมารวมกัน", hi="टरेट बुलाएँ और दो एक जैसे खींचकर मिलाएँ"),
    msg("Pvp_Search_Title", "BATTLE", ko="대전", ja="対戦", zhCN="对战", zhTW="對戰", de="DUELL", th="ต่อสู้", hi="मुकाबला"),
    msg("Pvp_Vs", "VS", ko="VS", ja="VS", th="VS", hi="VS"),
    msg("Pvp_Reconnect_Title", "RECONNECTING", ko="재접속 중", ja="再接続中", zhCN="重新连接中", zhTW="重新連線中",
        de="VERBINDE NEU", th="กำลังเชื่อมต่อใหม่", hi="फिर से जुड़ रहा है"),
    msg("Pvp_Reconnect_Wait", "Your opponent is coming back...", ko="상대가 돌아오는 중입니다...", ja="相手が戻ってきています…",
        zhCN="对手正在返回……", zhTW="對手正在返回……", de="Dein Gegner kommt zurück ...", th="คู่ต่อสู้กำลังกลับมา...",
        hi="आपका प्रतिद्वंद्वी लौट रहा है..."),
    msg("Start_Terms", "Terms of service", ko="이용 약관", ja="利用規約", zhCN="服务条款", zhTW="服務條款",
        de="Nutzungsbedingungen", th="ข้อกำหนดการใช้งาน", hi="सेवा की शर्तें"),
    msg("Start_Privacy", "Privacy consent", ko="개인정보 동의", ja="プライバシーへの同意", zhCN="隐私同意", zhTW="隱私同意",
        de="Datenschutz-Einwilligung", th="ความยินยอมด้านความเป็นส่วนตัว", hi="गोपनीयता सहमति"),
    msg("Start_MoreGames", "More games", ko="다른 게임", ja="ほかのゲーム", zhCN="更多游戏", zhTW="更多遊戲", de="Mehr Spiele",
        th="เกมอื่นๆ", hi="और गेम"),
]
BY_TEXT = {m["English"]: m["Key"] for m in TEXTS}
BY_TEXT["OK"] = "OK"  # messages the game already has
BY_TEXT["Cancel"] = "Cancel"
# Texts that are numbered texts of the game ("RandomText").
NUMBERED = {"Enjoying the game? Leave a review!": 34}
# Texts the code writes itself stay as they are.
CODE_WRITTEN = {"RewardCoin"}
FILES = ["Prefab/Popup/ContinuePopup", "Prefab/Popup/GiveupPopup", "Prefab/Popup/PausePopup",
         "Prefab/Popup/ResultInfinityPopup", "Prefab/Popup/ResultPvpPopup", "Prefab/Popup/ResultStagePopup",
         "Prefab/Popup/ReviewPopup", "Prefab/Popup/PvpSearchPopup", "Prefab/Popup/ReconnetPopup", "Prefab/Scene/InfinityUi", "Prefab/Scene/PvpUi", "Prefab/Scene/StageUi",
         "Scenes/Game", "Scenes/Infinity", "Scenes/Pvp", "Scenes/AgreeScene", "Scenes/GdprScene", "Scenes/MoreScene"]


def add_icons(n):
    """A balance (rubies, coins) shows its icon before the number."""
    for ch in n.get("children", []):
        if ch.get("name") in ("Ruby", "Coin") and "rect" in ch and isinstance(ch["rect"], dict):
            kids = ch.setdefault("children", [])
            if not any(k.get("name") == "Icon" for k in kids):
                w = ch["rect"]["size"][0]
                kids.insert(0, {"name": "Icon", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                         "pivot": [0.5, 0.5], "pos": [-w / 2 - 4, 0], "size": [36, 36]},
                                "components": [{"type": "Image", "sprite": {"sprite": "Sprite/Icon/" + ch["name"]}}]})
        add_icons(ch)


def key_node(n):
    comps = n.get("components", [])
    texts = [c for c in comps if c.get("type") == "Text"]
    keyed = any(c.get("type") in ("TextLocalize", "LanguageText") for c in comps)
    if texts and not keyed and texts[0].get("text") in NUMBERED:
        comps.append({"type": "LanguageText", "Index": NUMBERED[texts[0]["text"]]})
        texts[0]["text"] = ""
    elif texts and not keyed and n.get("name") not in CODE_WRITTEN and texts[0].get("text") in BY_TEXT:
        key = BY_TEXT[texts[0]["text"]]
        texts[0]["text"] = ""
        comps.append({"type": "TextLocalize", "_ID": key})
    for ch in n.get("children", []):
        key_node(ch)


for rel in FILES:
    path = os.path.join(ROOT, rel + ".json")
    data = json.load(open(path, encoding="utf-8"))
    for root in data.get("roots", [data]):
        key_node(root)
        if rel.startswith("Prefab/Popup/"):
            add_icons(root)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")

msg_path = os.path.join(ROOT, "Text/LocalizingMessages.json")
data = json.load(open(msg_path, encoding="utf-8"))
by_key = {m["Key"]: m for m in data["Message"]}
for m in TEXTS:
    by_key[m["Key"]] = m
data["Message"] = list(by_key.values())
with open(msg_path, "w", encoding="utf-8") as f:
    json.dump(data, f, indent=1, ensure_ascii=False)
    f.write("\n")
print("battle texts keyed", file=sys.stderr)
