#!/usr/bin/env python3
"""Generates the text tables of resources/TableSources: RandomText, SkillBuffText, PlayfabText.

Every row has all sixteen language columns. A text written only in some languages falls back
to English in the others. Run from anywhere and commit the CSVs it writes:
    python3 tools/content/make_texts.py
Standard library only. A cell may hold the two characters backslash and n for a line break."""
import csv
import io
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_tables  # noqa: E402  (the turret kinds and which values they use)

OUT = make_tables.OUT
LANGS = ["ko", "en", "ja", "zhCN", "zhTW", "de", "it", "es", "fr", "id", "pt", "vi", "tr", "th", "ru", "hi"]


def T(en, **tr):
    row = {lang: tr.get(lang, en) for lang in LANGS}
    row["en"] = en
    return row


NONE = {lang: None for lang in LANGS}  # a row of empty texts: "no such option"


def write(name, rows, comments):
    buf = io.StringIO()
    for c in comments:
        buf.write("# " + c + "\n" if c else "#\n")
    w = csv.writer(buf, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
    w.writerow(["id"] + LANGS)
    for num in sorted(rows):
        row = rows[num]
        # An empty text is written quoted, so the packer keeps it as an empty cell rather than a
        # missing one.
        w.writerow([str(num)] + [row[lang] if row[lang] else '""' for lang in LANGS])
    text = buf.getvalue().replace('""""""', '""')
    with open(os.path.join(OUT, name + ".csv"), "w", encoding="utf-8", newline="") as f:
        f.write(text)


# ------------------------------------------------------------------------------------------
# Numbered texts of the game ("RandomText").
# ------------------------------------------------------------------------------------------
R = {}
# Mail messages: the backend names one of these by the mail's MessageIndex. Kinds 4 and 9 show
# the place after the text: "<text> <place><text 366>".
R[1] = T("A gift from the team.", ko="운영팀의 선물입니다.", ja="運営チームからのプレゼントです。", zhCN="来自运营团队的礼物。",
         zhTW="來自營運團隊的禮物。", de="Ein Geschenk vom Team.", fr="Un cadeau de l'équipe.", es="Un regalo del equipo.",
         it="Un regalo dal team.", pt="Um presente da equipe.", ru="Подарок от команды.")
R[2] = T("Compensation for the maintenance.", ko="점검 보상입니다.", ja="メンテナンスのお詫びです。", zhCN="维护补偿。",
         zhTW="維護補償。", de="Entschädigung für die Wartung.", fr="Compensation pour la maintenance.",
         es="Compensación por el mantenimiento.")
R[3] = T("Thank you for your purchase.", ko="구매해 주셔서 감사합니다.", ja="ご購入ありがとうございます。", zhCN="感谢您的购买。",
         zhTW="感謝您的購買。", de="Danke für deinen Kauf.", fr="Merci pour votre achat.", es="Gracias por tu compra.")
R[4] = T("PvP ranking reward: rank", ko="PvP 랭킹 보상", ja="PvPランキング報酬", zhCN="PvP排行奖励 第", zhTW="PvP排行獎勵 第",
         de="PvP-Ranglistenbelohnung: Platz", fr="Récompense de classement JcJ : rang", es="Premio de clasificación JcJ: puesto")
R[5] = T("Attendance reward.", ko="출석 보상입니다.", ja="出席報酬です。", zhCN="签到奖励。", zhTW="簽到獎勵。")
R[6] = T("Event reward.", ko="이벤트 보상입니다.", ja="イベント報酬です。", zhCN="活动奖励。", zhTW="活動獎勵。",
         de="Eventbelohnung.", fr="Récompense d'événement.", es="Premio del evento.")
R[7] = T("Coupon reward.", ko="쿠폰 보상입니다.", ja="クーポン報酬です。", zhCN="兑换码奖励。", zhTW="兌換碼獎勵。")
R[8] = T("Welcome, commander!", ko="환영합니다, 사령관님!", ja="ようこそ、司令官！", zhCN="欢迎你，指挥官！", zhTW="歡迎你，指揮官！",
         de="Willkommen, Kommandant!", fr="Bienvenue, commandant !", es="¡Bienvenido, comandante!")
R[9] = T("Infinity ranking reward: rank", ko="무한 모드 랭킹 보상", ja="無限モードランキング報酬", zhCN="无限模式排行奖励 第",
         zhTW="無限模式排行獎勵 第", de="Endlos-Ranglistenbelohnung: Platz")
R[10] = T("We are sorry for the trouble.", ko="불편을 드려 죄송합니다.", ja="ご不便をおかけして申し訳ありません。", zhCN="抱歉给您带来不便。",
          zhTW="抱歉造成您的不便。")
R[366] = T(".", ko="위", ja="位", zhCN="名", zhTW="名", de=".", fr="", es="º")
R[366]["fr"] = "."
R[364] = T("Left@day(s)@hour(s)@min", ko="남음@일@시간@분", ja="残り@日@時間@分", zhCN="剩余@天@小时@分钟", zhTW="剩餘@天@小時@分鐘",
           de="Übrig@Tag(e)@Std.@Min.", fr="Reste@jour(s)@heure(s)@min", es="Queda@día(s)@hora(s)@min",
           it="Resta@giorno/i@ora/e@min", pt="Resta@dia(s)@hora(s)@min", ru="Осталось@дн.@ч.@мин.",
           tr="Kalan@gün@saat@dk", id="Sisa@hari@jam@mnt", vi="Còn@ngày@giờ@phút", th="เหลือ@วัน@ชั่วโมง@นาที",
           hi="शेष@दिन@घंटे@मिनट")
R[32] = T("There is no reward to receive.", ko="받을 수 있는 보상이 없습니다.", ja="受け取れる報酬がありません。", zhCN="没有可领取的奖励。",
          zhTW="沒有可領取的獎勵。", de="Es gibt keine Belohnung.", fr="Aucune récompense à recevoir.",
          es="No hay recompensa que recibir.")
R[34] = T("Enjoying the game?\\nPlease leave us a review!", ko="게임이 재미있으신가요?\\n리뷰를 남겨 주세요!",
          ja="ゲームを楽しんでいますか？\\nレビューをお願いします！", zhCN="喜欢这个游戏吗？\\n请给我们评价吧！", zhTW="喜歡這個遊戲嗎？\\n請給我們評價吧！",
          de="Gefällt dir das Spiel?\\nBitte bewerte uns!", fr="Vous aimez le jeu ?\\nLaissez-nous un avis !",
          es="¿Te gusta el juego?\\n¡Déjanos una reseña!", it="Ti piace il gioco?\\nLasciaci una recensione!",
          pt="Gostando do jogo?\\nDeixe uma avaliação!", ru="Нравится игра?\\nОставьте отзыв!")
R[35] = T("Do you want to quit the game?", ko="게임을 종료하시겠습니까?", ja="ゲームを終了しますか？", zhCN="要退出游戏吗？", zhTW="要離開遊戲嗎？",
          de="Möchtest du das Spiel beenden?", fr="Voulez-vous quitter le jeu ?", es="¿Quieres salir del juego?",
          it="Vuoi uscire dal gioco?", pt="Deseja sair do jogo?", ru="Выйти из игры?", tr="Oyundan çıkmak istiyor musun?",
          id="Keluar dari permainan?", vi="Bạn muốn thoát trò chơi?", th="ต้องการออกจากเกมหรือไม่?", hi="क्या आप गेम छोड़ना चाहते हैं?")
R[37] = T("Not enough rubies.\\nGo to the shop?", ko="루비가 부족합니다.\\n상점으로 이동할까요?", ja="ルビーが足りません。\\nショップへ移動しますか？",
          zhCN="红宝石不足。\\n前往商店吗？", zhTW="紅寶石不足。\\n前往商店嗎？", de="Nicht genug Rubine.\\nZum Shop?",
          fr="Pas assez de rubis.\\nAller à la boutique ?", es="No tienes suficientes rubíes.\\n¿Ir a la tienda?")
R[38] = T("Not enough coins.\\nGo to the shop?", ko="코인이 부족합니다.\\n상점으로 이동할까요?", ja="コインが足りません。\\nショップへ移動しますか？",
          zhCN="金币不足。\\n前往商店吗？", zhTW="金幣不足。\\n前往商店嗎？", de="Nicht genug Münzen.\\nZum Shop?",
          fr="Pas assez de pièces.\\nAller à la boutique ?", es="No tienes suficientes monedas.\\n¿Ir a la tienda?")
R[52] = T("Searching for an opponent...", ko="상대를 찾는 중...", ja="対戦相手を探しています...", zhCN="正在寻找对手...", zhTW="正在尋找對手...",
          de="Suche Gegner...", fr="Recherche d'un adversaire...", es="Buscando rival...", it="Ricerca avversario...",
          pt="Procurando oponente...", ru="Поиск соперника...", tr="Rakip aranıyor...", id="Mencari lawan...",
          vi="Đang tìm đối thủ...", th="กำลังหาคู่ต่อสู้...", hi="प्रतिद्वंद्वी खोजा जा रहा है...")
R[62] = T("Type", ko="타입", ja="タイプ", zhCN="类型", zhTW="類型", de="Typ", it="Tipo", es="Tipo", fr="Type", id="Tipe",
          pt="Tipo", vi="Loại", tr="Tür", th="ประเภท", ru="Тип", hi="प्रकार")
R[63] = T("Target", ko="타겟", ja="ターゲット", zhCN="目标", zhTW="目標", de="Ziel", it="Bersaglio", es="Objetivo", fr="Cible",
          id="Target", pt="Alvo", vi="Mục tiêu", tr="Hedef", th="เป้าหมาย", ru="Цель", hi="लक्ष्य")
R[64] = T("Attack", ko="공격력", ja="攻撃力", zhCN="攻击力", zhTW="攻擊力", de="Angriff", it="Attacco", es="Ataque", fr="Attaque",
          id="Serangan", pt="Ataque", vi="Tấn công", tr="Saldırı", th="พลังโจมตี", ru="Атака", hi="आक्रमण")
R[65] = T("Attack speed", ko="공격 속도", ja="攻撃速度", zhCN="攻击速度", zhTW="攻擊速度", de="Angriffstempo", it="Velocità",
          es="Velocidad", fr="Vitesse", id="Kecepatan", pt="Velocidade", vi="Tốc độ đánh", tr="Saldırı hızı",
          th="ความเร็วโจมตี", ru="Скорость атаки", hi="आक्रमण गति")
# Turret types and targets (SkillInfo "T_Type" and "T_Target" name these numbers).
R[66] = T("Attack", ko="공격형", ja="攻撃型", zhCN="攻击型", zhTW="攻擊型", de="Angriff", it="Attacco", es="Ataque", fr="Attaque",
          id="Serang", pt="Ataque", vi="Tấn công", tr="Saldırı", th="โจมตี", ru="Атака", hi="आक्रमण")
R[67] = T("Support", ko="지원형", ja="支援型", zhCN="辅助型", zhTW="輔助型", de="Unterstützung", it="Supporto", es="Apoyo",
          fr="Soutien", id="Dukungan", pt="Suporte", vi="Hỗ trợ", tr="Destek", th="สนับสนุน", ru="Поддержка", hi="सहायता")
R[68] = T("Control", ko="제어형", ja="妨害型", zhCN="控制型", zhTW="控制型", de="Kontrolle", it="Controllo", es="Control",
          fr="Contrôle", id="Kendali", pt="Controle", vi="Khống chế", tr="Kontrol", th="ควบคุม", ru="Контроль", hi="नियंत्रण")
R[69] = T("Economy", ko="경제형", ja="経済型", zhCN="经济型", zhTW="經濟型", de="Wirtschaft", it="Economia", es="Economía",
          fr="Économie", id="Ekonomi", pt="Economia", vi="Kinh tế", tr="Ekonomi", th="เศรษฐกิจ", ru="Экономика", hi="अर्थव्यवस्था")
R[70] = T("Special", ko="특수형", ja="特殊型", zhCN="特殊型", zhTW="特殊型", de="Spezial", it="Speciale", es="Especial",
          fr="Spécial", id="Spesial", pt="Especial", vi="Đặc biệt", tr="Özel", th="พิเศษ", ru="Особый", hi="विशेष")
R[71] = T("Front", ko="선두", ja="先頭", zhCN="最前", zhTW="最前", de="Vorderster", it="Primo", es="Primero", fr="Premier",
          id="Terdepan", pt="Primeiro", vi="Đầu tiên", tr="Öndeki", th="ตัวหน้าสุด", ru="Первый", hi="सबसे आगे")
R[72] = T("Random", ko="무작위", ja="ランダム", zhCN="随机", zhTW="隨機", de="Zufällig", it="Casuale", es="Aleatorio",
          fr="Aléatoire", id="Acak", pt="Aleatório", vi="Ngẫu nhiên", tr="Rastgele", th="สุ่ม", ru="Случайный", hi="यादृच्छिक")
R[73] = T("Strongest", ko="최강", ja="最強", zhCN="最强", zhTW="最強", de="Stärkster", it="Più forte", es="Más fuerte",
          fr="Plus fort", id="Terkuat", pt="Mais forte", vi="Mạnh nhất", tr="En güçlü", th="แข็งแกร่งที่สุด", ru="Сильнейший",
          hi="सबसे मजबूत")
R[74] = T("Fastest", ko="최고 속도", ja="最速", zhCN="最快", zhTW="最快", de="Schnellster", it="Più veloce", es="Más rápido",
          fr="Plus rapide", id="Tercepat", pt="Mais rápido", vi="Nhanh nhất", tr="En hızlı", th="เร็วที่สุด", ru="Быстрейший",
          hi="सबसे तेज़")
R[75] = T("Board", ko="전장", ja="盤面", zhCN="全场", zhTW="全場", de="Spielfeld", it="Campo", es="Tablero", fr="Plateau",
          id="Papan", pt="Tabuleiro", vi="Bàn cờ", tr="Alan", th="กระดาน", ru="Поле", hi="बोर्ड")
R[76] = T("All", ko="전체", ja="全体", zhCN="全体", zhTW="全體", de="Alle", it="Tutti", es="Todos", fr="Tous", id="Semua",
          pt="Todos", vi="Tất cả", tr="Hepsi", th="ทั้งหมด", ru="Все", hi="सभी")
# Daily quests 0..7 (258 + quest index).
QUESTS = [
    ("Clear all daily quests", "일일 퀘스트 모두 완료", "デイリークエストをすべて達成", "完成所有每日任务", "完成所有每日任務"),
    ("Watch a video", "동영상 시청하기", "動画を見る", "观看视频", "觀看影片"),
    ("Clear a stage", "스테이지 클리어", "ステージをクリア", "通关关卡", "通關關卡"),
    ("Clear stages", "스테이지 여러 번 클리어", "ステージを複数クリア", "多次通关关卡", "多次通關關卡"),
    ("Play infinity mode", "무한 모드 플레이", "無限モードをプレイ", "进行无限模式", "進行無限模式"),
    ("Score in infinity mode", "무한 모드 점수 달성", "無限モードでスコア達成", "无限模式达到分数", "無限模式達到分數"),
    ("Play PvP", "PvP 플레이", "PvPをプレイ", "进行PvP", "進行PvP"),
    ("Win PvP", "PvP 승리", "PvPで勝利", "PvP获胜", "PvP獲勝"),
]
for i, (en, ko, ja, zs, zt) in enumerate(QUESTS):
    R[258 + i] = T(en, ko=ko, ja=ja, zhCN=zs, zhTW=zt)
R[305] = T("Daily Shop", ko="일일 상점", ja="デイリーショップ", zhCN="每日商店", zhTW="每日商店", de="Tagesangebot", it="Negozio del giorno",
           es="Tienda diaria", fr="Boutique du jour", id="Toko Harian", pt="Loja diária", vi="Cửa hàng hằng ngày",
           tr="Günlük Mağaza", th="ร้านค้ารายวัน", ru="Магазин дня", hi="दैनिक दुकान")
R[306] = T("Ruby", ko="루비", ja="ルビー", zhCN="红宝石", zhTW="紅寶石", de="Rubine", it="Rubini", es="Rubíes", fr="Rubis",
           id="Ruby", pt="Rubis", vi="Hồng ngọc", tr="Yakut", th="ทับทิม", ru="Рубины", hi="रूबी")
R[307] = T("Turret Boxes", ko="터렛 상자", ja="タレットボックス", zhCN="炮塔宝箱", zhTW="砲塔寶箱", de="Turmkisten", it="Casse torrette",
           es="Cajas de torretas", fr="Coffres de tourelles", id="Kotak Menara", pt="Caixas de torres", vi="Hộp tháp pháo",
           tr="Kule Kutuları", th="กล่องป้อมปืน", ru="Ящики башен", hi="टरेट बॉक्स")
R[308] = T("Coin", ko="코인", ja="コイン", zhCN="金币", zhTW="金幣", de="Münzen", it="Monete", es="Monedas", fr="Pièces",
           id="Koin", pt="Moedas", vi="Xu", tr="Altın", th="เหรียญ", ru="Монеты", hi="सिक्के")
R[312] = T("Thunder", ko="번개", ja="サンダー", zhCN="雷电", zhTW="雷電", de="Donner", it="Tuono", es="Trueno", fr="Tonnerre",
           id="Petir", pt="Trovão", vi="Sấm sét", tr="Yıldırım", th="สายฟ้า", ru="Гром", hi="वज्र")
# The twelve limited offers in offer order, each named by what it holds.
OFFERS = ["Gold and a box", "Rubies and a box", "Gold and a box", "Rubies and gold", "Gold and a box", "Rubies and a box",
          "Gold and a box", "Rubies and gold", "Gold and a box", "Gold and a box", "Rubies and a box", "Rubies and a box"]
for i, en in enumerate(OFFERS):
    ko = {"Gold and a box": "골드와 상자", "Rubies and a box": "루비와 상자", "Rubies and gold": "루비와 골드"}[en]
    ja = {"Gold and a box": "ゴールドとボックス", "Rubies and a box": "ルビーとボックス", "Rubies and gold": "ルビーとゴールド"}[en]
    zs = {"Gold and a box": "金币与宝箱", "Rubies and a box": "红宝石与宝箱", "Rubies and gold": "红宝石与金币"}[en]
    zt = {"Gold and a box": "金幣與寶箱", "Rubies and a box": "紅寶石與寶箱", "Rubies and gold": "紅寶石與金幣"}[en]
    R[313 + i] = T(f"Special offer {i + 1}: {en}", ko=f"특별 할인 {i + 1}: {ko}", ja=f"特別セール {i + 1}：{ja}",
                   zhCN=f"特惠礼包 {i + 1}：{zs}", zhTW=f"特惠禮包 {i + 1}：{zt}")
# Box names by PackType (325 + PackType, 0..17); 330-332 double as the labels of the shop's three turret boxes
# (Platinumpack, Diamondpack, Masterpack, in that order), so they name those boxes.
PACKS = {0: ("Wooden Box", "나무 상자", "木の箱", "木箱", "木箱"), 1: ("Iron Box", "철 상자", "鉄の箱", "铁箱", "鐵箱"),
         2: ("Silver Box", "은 상자", "銀の箱", "银箱", "銀箱"), 3: ("Gold Box", "금 상자", "金の箱", "金箱", "金箱"),
         4: ("Hero Box", "영웅 상자", "英雄の箱", "英雄宝箱", "英雄寶箱"), 5: ("Platinum Box", "플래티넘 상자", "プラチナの箱", "白金宝箱", "白金寶箱"),
         6: ("Diamond Box", "다이아몬드 상자", "ダイヤモンドの箱", "钻石宝箱", "鑽石寶箱"), 7: ("Master Box", "마스터 상자", "マスターの箱", "大师宝箱", "大師寶箱"),
         8: ("Star Box", "별 상자", "スターボックス", "星星宝箱", "星星寶箱"), 9: ("PvP Silver Box", "PvP 은 상자", "PvP銀の箱", "PvP银箱", "PvP銀箱"),
         10: ("PvP Gold Box", "PvP 금 상자", "PvP金の箱", "PvP金箱", "PvP金箱"), 11: ("Legend Card", "전설 카드", "伝説カード", "传说卡", "傳說卡"),
         12: ("Special Box", "특별 상자", "スペシャルボックス", "特别宝箱", "特別寶箱"), 13: ("Free Box", "무료 상자", "無料ボックス", "免费宝箱", "免費寶箱"),
         14: ("Daily Box", "일일 상자", "デイリーボックス", "每日宝箱", "每日寶箱"), 15: ("Bronze Box", "동 상자", "銅の箱", "铜箱", "銅箱"),
         16: ("Hero Pack", "영웅 팩", "英雄パック", "英雄礼包", "英雄禮包"), 17: ("Grand Pack", "그랜드 팩", "グランドパック", "豪华礼包", "豪華禮包")}
for p, (en, ko, ja, zs, zt) in PACKS.items():
    R[325 + p] = T(en, ko=ko, ja=ja, zhCN=zs, zhTW=zt)
# The champion box of the basic families, which no PackType names.
R[367] = T("Champion Box", ko="챔피언 상자", ja="チャンピオンの箱", zhCN="冠军宝箱", zhTW="冠軍寶箱")
R[343] = T("Normal", ko="일반", ja="ノーマル", zhCN="普通", zhTW="普通", de="Normal", fr="Normal", es="Normal", ru="Обычный")
R[344] = T("Rare", ko="희귀", ja="レア", zhCN="稀有", zhTW="稀有", de="Selten", fr="Rare", es="Raro", ru="Редкий")
R[345] = T("Epic", ko="영웅", ja="エピック", zhCN="史诗", zhTW="史詩", de="Episch", fr="Épique", es="Épico", ru="Эпический")
R[346] = T("Legend", ko="전설", ja="レジェンド", zhCN="传说", zhTW="傳說", de="Legendär", fr="Légendaire", es="Legendario",
           ru="Легендарный")
R[348] = T("Chance", ko="확률", ja="確率", zhCN="概率", zhTW="機率", de="Chance", fr="Chance", es="Probabilidad", ru="Шанс")
R[350] = T(" pcs", ko="개", ja="個", zhCN="个", zhTW="個", de=" Stk.", fr=" pcs", es=" uds.", ru=" шт.")
R[357] = T("Total", ko="총", ja="合計", zhCN="总计", zhTW="總計", de="Gesamt", fr="Total", es="Total", ru="Всего")
R[353] = T("Counting...", ko="집계 중...", ja="集計中...", zhCN="统计中...", zhTW="統計中...", de="Wird gezählt...",
           fr="Décompte...", es="Contando...")
R[361] = T("Sound: our own recordings and free sound libraries", ko="사운드: 자체 제작 및 무료 사운드 라이브러리",
           ja="サウンド：自社制作とフリー音源", zhCN="音效：自制及免费音效库", zhTW="音效：自製及免費音效庫")
R[380] = T("Could not check the PvP server.\\nPlease try again later.", ko="PvP 서버를 확인할 수 없습니다.\\n잠시 후 다시 시도해 주세요.",
           ja="PvPサーバーを確認できません。\\nしばらくしてから再度お試しください。", zhCN="无法确认PvP服务器。\\n请稍后再试。",
           zhTW="無法確認PvP伺服器。\\n請稍後再試。", de="PvP-Server nicht erreichbar.\\nBitte später erneut versuchen.",
           fr="Serveur JcJ injoignable.\\nRéessayez plus tard.", es="No se pudo comprobar el servidor JcJ.\\nInténtalo más tarde.")

NAMES = {
    1: ("Blaster", "블래스터", "ブラスター", "爆能炮", "爆能炮"), 2: ("Scatter Gun", "스캐터 건", "スキャッターガン", "散射枪", "散射槍"),
    3: ("Twin Cannon", "트윈 캐논", "ツインキャノン", "双管炮", "雙管砲"), 4: ("Heavy Cannon", "헤비 캐논", "ヘビーキャノン", "重炮", "重砲"),
    5: ("Tracker", "트래커", "トラッカー", "追踪者", "追蹤者"), 6: ("Tesla Coil", "테슬라 코일", "テスラコイル", "特斯拉线圈", "特斯拉線圈"),
    7: ("Flamethrower", "화염방사기", "火炎放射器", "火焰喷射器", "火焰噴射器"), 8: ("Wind Gun", "윈드 건", "ウィンドガン", "风之枪", "風之槍"),
    9: ("Frost Tower", "서리 타워", "フロストタワー", "冰霜塔", "冰霜塔"), 10: ("Bomb Launcher", "폭탄 발사기", "ボムランチャー", "炸弹发射器", "炸彈發射器"),
    11: ("Venom Sprayer", "독 분사기", "ベノムスプレー", "毒液喷射器", "毒液噴射器"), 12: ("Trapper", "덫 설치기", "トラッパー", "陷阱师", "陷阱師"),
    13: ("Coin Striker", "코인 스트라이커", "コインストライカー", "金币射手", "金幣射手"), 14: ("War Banner", "전쟁 깃발", "戦旗", "战旗", "戰旗"),
    15: ("Haste Totem", "가속 토템", "加速トーテム", "加速图腾", "加速圖騰"), 16: ("Giant Slayer", "거인 사냥꾼", "ジャイアントスレイヤー", "巨人杀手", "巨人殺手"),
    17: ("Blink Cannon", "순간이동 포", "ブリンクキャノン", "闪现炮", "閃現砲"), 18: ("Magnet Tower", "자석 타워", "マグネットタワー", "磁铁塔", "磁鐵塔"),
    19: ("Berserker", "광전사", "バーサーカー", "狂战士", "狂戰士"), 20: ("Twin Berserker", "트윈 광전사", "ツインバーサーカー", "双子狂战士", "雙子狂戰士"),
    21: ("Smoke Mortar", "연막 박격포", "スモーク迫撃砲", "烟雾迫击炮", "煙霧迫擊砲"), 22: ("Twin Hunter", "트윈 헌터", "ツインハンター", "双子猎手", "雙子獵手"),
    23: ("Spark Rod", "스파크 로드", "スパークロッド", "电火花棒", "電火花棒"), 24: ("Conveyor Works", "컨베이어", "コンベア工場", "传送带工坊", "傳送帶工坊"),
    25: ("Crit Lancer", "치명 창병", "クリティカルランサー", "暴击枪兵", "暴擊槍兵"), 26: ("Focus Laser", "집중 레이저", "フォーカスレーザー", "聚焦激光", "聚焦雷射"),
    27: ("Spike Layer", "가시 설치기", "スパイクレイヤー", "尖刺布置者", "尖刺佈置者"), 28: ("Command Post", "지휘소", "司令部", "指挥所", "指揮所"),
    29: ("Longshot", "롱샷", "ロングショット", "远射手", "遠射手"), 30: ("Multiplier", "멀티플라이어", "マルチプライヤー", "倍增器", "倍增器"),
    31: ("Bargain Bot", "할인 로봇", "バーゲンボット", "折扣机器人", "折扣機器人"), 32: ("Stun Puncher", "기절 펀치", "スタンパンチャー", "眩晕拳", "眩暈拳"),
    33: ("Minelayer", "지뢰 설치기", "マインレイヤー", "布雷者", "佈雷者"), 34: ("Inferno", "인페르노", "インフェルノ", "炼狱", "煉獄"),
    35: ("Bounty Hunter", "현상금 사냥꾼", "バウンティハンター", "赏金猎人", "賞金獵人"), 36: ("Volley Tower", "일제 사격탑", "一斉射撃タワー", "齐射塔", "齊射塔"),
    37: ("Chain Prism", "체인 프리즘", "チェインプリズム", "连锁棱镜", "連鎖稜鏡"), 38: ("Runner Hunter", "러너 헌터", "ランナーハンター", "疾行猎手", "疾行獵手"),
    39: ("SP Generator", "SP 발전기", "SPジェネレーター", "SP发生器", "SP發生器"), 40: ("Fire Miner", "화염 지뢰병", "ファイアマイナー", "火焰布雷者", "火焰佈雷者"),
    41: ("Joker", "조커", "ジョーカー", "小丑", "小丑"), 42: ("Black Hole", "블랙홀", "ブラックホール", "黑洞", "黑洞"),
    43: ("Triple Arc", "트리플 아크", "トリプルアーク", "三重电弧", "三重電弧"), 44: ("Light Bomb", "빛의 폭탄", "ライトボム", "光之炸弹", "光之炸彈"),
    45: ("War Drum", "전쟁 북", "戦太鼓", "战鼓", "戰鼓"), 46: ("Time Accelerator", "시간 가속기", "時間加速器", "时间加速器", "時間加速器"),
    47: ("Barricade Builder", "바리케이드 건설자", "バリケードビルダー", "路障建造者", "路障建造者"), 48: ("Lava Path", "용암 길", "溶岩の道", "熔岩之路", "熔岩之路"),
    49: ("Twin Ranger", "트윈 레인저", "ツインレンジャー", "双子游侠", "雙子遊俠"), 50: ("Booby Trapper", "부비트랩", "ブービートラッパー", "诡雷师", "詭雷師"),
    51: ("Twin Strike", "트윈 스트라이크", "ツインストライク", "双重打击", "雙重打擊"), 52: ("Drill Rig", "드릴 장치", "ドリルリグ", "钻机", "鑽機"),
    53: ("Thunder Mark", "천둥 표식", "サンダーマーク", "雷霆印记", "雷霆印記"), 54: ("Blizzard", "블리자드", "ブリザード", "暴风雪", "暴風雪"),
    55: ("Summoner", "소환사", "サモナー", "召唤师", "召喚師"), 56: ("Sniper", "저격수", "スナイパー", "狙击手", "狙擊手"),
    57: ("Warp Gate", "워프 게이트", "ワープゲート", "传送门", "傳送門"), 58: ("Quad Gun", "4연장포", "クアッドガン", "四联炮", "四聯砲"),
    59: ("Guardian", "수호자", "ガーディアン", "守护者", "守護者"), 60: ("Reaper", "사신", "リーパー", "死神", "死神"),
    61: ("Spiked Wall", "가시 벽", "スパイクウォール", "尖刺墙", "尖刺牆"), 62: ("Vampire", "뱀파이어", "ヴァンパイア", "吸血鬼", "吸血鬼"),
    63: ("Meteor Barrage", "유성 폭격", "メテオバラージ", "流星弹幕", "流星彈幕"),
}
DESCS = {
    1: "Shoots the monster in front.", 2: "Shoots a random monster.", 3: "Two barrels shoot the monster in front in turn.",
    4: "Shoots the strongest monster.", 5: "Shoots the fastest monster.",
    6: "Lightning hits the target and the monster behind it.", 7: "Sets the target on fire.",
    8: "A gust may double its firing speed for a while.", 9: "May freeze the target and slow it down.",
    10: "Every shot explodes on impact.", 11: "May poison the target.", 12: "May lay a trap on the path.",
    13: "Monsters it hits give extra SP when they die.", 14: "Raises the attack of the four neighbouring turrets.",
    15: "Raises the firing speed of the four neighbouring turrets.", 16: "Deals heavy damage to bosses.",
    17: "May send the target back to the start.", 18: "Places magnets that hold monsters on the path.",
    19: "Rages now and then, doubling its damage.", 20: "Two barrels; fires much faster while raging.",
    21: "May leave a cloud of toxic smoke.", 22: "Two barrels shoot two random monsters.",
    23: "Sparks hit the target and the monster behind it.", 24: "May start a belt that carries monsters back.",
    25: "May deal damage based on the target's HP.", 26: "Deals more damage with each hit on the same monster.",
    27: "May lay spikes on the path.", 28: "Raises the attack and speed of the four neighbouring turrets.",
    29: "Deals more damage the farther the target is.", 30: "Multiplies its damage.",
    31: "Merging it makes the next summon half price.", 32: "May stun the target with a punch.",
    33: "May lay mines on the path.", 34: "May burn the target fiercely.", 35: "Monsters it hits give extra SP when they die.",
    36: "Fires a volley; more bullets at higher merge levels.", 37: "Lightning jumps to every monster of another type.",
    38: "Deals double damage to runners.", 39: "Produces SP over time.", 40: "Drops fire mines on the path.",
    41: "Merges with any turret of the same level.", 42: "Charges up and sends the target back to the start.",
    43: "Lightning hits the target and the two monsters behind it.", 44: "Merging it strikes every monster with light.",
    45: "Now and then raises the attack of every turret.", 46: "Now and then raises the firing speed of every turret.",
    47: "Places barricades that stop monsters.", 48: "Sets the path around the target ablaze.",
    49: "Two barrels shoot two random monsters.", 50: "May stick a bomb on the target.",
    51: "Strikes every monster of the target's type.", 52: "Now and then drills every monster on the board.",
    53: "A marked monster's death strikes every monster.", 54: "Calls snow storms that slow every monster.",
    55: "Merging it summons a turret for free.", 56: "Merging it snipes a random monster.",
    57: "Opens warps that send monsters back.", 58: "Four barrels fire two bullets per target.",
    59: "A deck with it starts the battle with a shield.", 60: "May kill the target outright.",
    61: "Places spiked barricades that hold and hurt monsters.", 62: "May drain the target down to 1 HP.",
    63: "May shell the whole path with impacts.",
}
for k, (en, ko, ja, zs, zt) in NAMES.items():
    R[118 + k] = T(en, ko=ko, ja=ja, zhCN=zs, zhTW=zt)
    R[181 + k] = T(DESCS[k])

# ------------------------------------------------------------------------------------------
# Skill option names ("SkillBuffText"): 2 * index + 1 names Buff00, 2 * index + 2 Buff01.
# ------------------------------------------------------------------------------------------
V = {
    "chance": T("Chance (%)", ko="확률(%)", ja="確率(%)", zhCN="概率(%)", zhTW="機率(%)", de="Chance (%)", it="Probabilità (%)",
                es="Probabilidad (%)", fr="Chance (%)", id="Peluang (%)", pt="Chance (%)", vi="Tỉ lệ (%)", tr="Şans (%)",
                th="โอกาส (%)", ru="Шанс (%)", hi="संभावना (%)"),
    "damage": T("Skill damage", ko="스킬 피해", ja="スキルダメージ", zhCN="技能伤害", zhTW="技能傷害", de="Fähigkeitsschaden",
                it="Danno abilità", es="Daño de habilidad", fr="Dégâts de compétence", id="Kerusakan skill", pt="Dano da habilidade",
                vi="Sát thương kỹ năng", tr="Yetenek hasarı", th="ความเสียหายสกิล", ru="Урон умения", hi="कौशल क्षति"),
    "tick": T("Damage per tick", ko="틱당 피해", ja="継続ダメージ", zhCN="每跳伤害", zhTW="每跳傷害", de="Schaden pro Tick",
              it="Danno per tick", es="Daño por tic", fr="Dégâts par tic", id="Kerusakan per tik", pt="Dano por tique",
              vi="Sát thương mỗi nhịp", tr="Tik başına hasar", th="ความเสียหายต่อครั้ง", ru="Урон за такт", hi="प्रति टिक क्षति"),
    "duration": T("Duration (s)", ko="지속 시간(초)", ja="持続時間(秒)", zhCN="持续时间(秒)", zhTW="持續時間(秒)", de="Dauer (s)",
                  it="Durata (s)", es="Duración (s)", fr="Durée (s)", id="Durasi (d)", pt="Duração (s)", vi="Thời gian (giây)",
                  tr="Süre (sn)", th="ระยะเวลา (วินาที)", ru="Длительность (с)", hi="अवधि (से.)"),
    "interval": T("Interval (s)", ko="주기(초)", ja="間隔(秒)", zhCN="间隔(秒)", zhTW="間隔(秒)", de="Intervall (s)", it="Intervallo (s)",
                  es="Intervalo (s)", fr="Intervalle (s)", id="Jeda (d)", pt="Intervalo (s)", vi="Chu kỳ (giây)", tr="Aralık (sn)",
                  th="ช่วงเวลา (วินาที)", ru="Интервал (с)", hi="अंतराल (से.)"),
    "sp": T("SP", ko="SP", ja="SP", zhCN="SP", zhTW="SP"),
    "atkbonus": T("Attack bonus", ko="공격력 증가", ja="攻撃力アップ", zhCN="攻击力加成", zhTW="攻擊力加成", de="Angriffsbonus",
                  it="Bonus attacco", es="Bonificación de ataque", fr="Bonus d'attaque", id="Bonus serangan", pt="Bônus de ataque",
                  vi="Tăng tấn công", tr="Saldırı bonusu", th="โบนัสพลังโจมตี", ru="Бонус атаки", hi="आक्रमण बोनस"),
    "spdbonus": T("Speed bonus (s)", ko="속도 증가(초)", ja="速度アップ(秒)", zhCN="速度加成(秒)", zhTW="速度加成(秒)",
                  de="Tempobonus (s)", it="Bonus velocità (s)", es="Bonificación de velocidad (s)", fr="Bonus de vitesse (s)",
                  id="Bonus kecepatan (d)", pt="Bônus de velocidade (s)", vi="Tăng tốc (giây)", tr="Hız bonusu (sn)",
                  th="โบนัสความเร็ว (วินาที)", ru="Бонус скорости (с)", hi="गति बोनस (से.)"),
    "factor": T("Damage factor (x)", ko="피해 배율(x)", ja="ダメージ倍率(x)", zhCN="伤害倍率(x)", zhTW="傷害倍率(x)",
                de="Schadensfaktor (x)", it="Moltiplicatore (x)", es="Multiplicador (x)", fr="Multiplicateur (x)",
                id="Pengali kerusakan (x)", pt="Multiplicador (x)", vi="Hệ số sát thương (x)", tr="Hasar çarpanı (x)",
                th="ตัวคูณความเสียหาย (x)", ru="Множитель урона (x)", hi="क्षति गुणक (x)"),
    "bonusdmg": T("Bonus per hit", ko="타격당 추가 피해", ja="ヒットごとの追加", zhCN="每次命中加成", zhTW="每次命中加成",
                  de="Bonus pro Treffer", it="Bonus per colpo", es="Bonificación por golpe", fr="Bonus par coup",
                  id="Bonus per serangan", pt="Bônus por acerto", vi="Thưởng mỗi đòn", tr="Vuruş başına bonus",
                  th="โบนัสต่อการโจมตี", ru="Бонус за удар", hi="प्रति प्रहार बोनस"),
}
# Kind: (name of Buff00, name of Buff01); None where the kind does not use the value.
OPTIONS = {
    6: ("damage", None), 7: ("tick", "duration"), 8: ("chance", "duration"), 9: ("chance", "duration"),
    10: ("damage", None), 11: ("chance", "tick"), 12: ("chance", "damage"), 13: ("sp", None), 14: ("atkbonus", None),
    15: ("spdbonus", None), 16: ("factor", None), 17: ("chance", None), 18: ("interval", "duration"),
    19: ("interval", "duration"), 20: ("interval", "duration"), 21: ("chance", "tick"), 23: ("damage", None),
    24: ("chance", "duration"), 25: ("chance", None), 26: ("bonusdmg", None), 27: ("chance", "tick"),
    28: ("atkbonus", "spdbonus"), 29: ("bonusdmg", None), 30: (None, "factor"), 32: ("chance", "damage"),
    33: ("chance", "damage"), 34: ("chance", "tick"), 35: ("sp", None), 37: ("damage", None), 39: ("interval", "sp"),
    40: ("interval", "tick"), 42: ("interval", None), 43: ("damage", None), 44: ("damage", None),
    45: ("interval", "atkbonus"), 46: ("interval", "spdbonus"), 47: ("interval", "duration"), 48: ("damage", None),
    50: ("chance", "damage"), 51: ("damage", None), 52: ("interval", "tick"), 53: ("damage", None),
    54: ("interval", "duration"), 57: ("interval", "duration"), 60: ("chance", None), 61: ("interval", "tick"),
    62: ("chance", None), 63: ("chance", "damage"),
}
S = {}
for k in range(1, 64):
    b00, b01 = OPTIONS.get(k, (None, None))
    used = make_tables.KINDS[k][4]
    # An option is named exactly when the kind uses that value.
    assert (b00 is not None) == ("Buff00" in used), k
    assert (b01 is not None) == ("Buff01" in used), k
    S[2 * (k - 1) + 1] = dict(V[b00]) if b00 else dict(NONE)
    S[2 * (k - 1) + 2] = dict(V[b01]) if b01 else dict(NONE)

# ------------------------------------------------------------------------------------------
# Backend texts ("PlayfabText"): sign-in, errors, mail and purchases.
# ------------------------------------------------------------------------------------------
P = {}
P[7] = T("Sign in", ko="로그인", ja="サインイン", zhCN="登录", zhTW="登入", de="Anmelden", it="Accedi", es="Iniciar sesión",
         fr="Se connecter", id="Masuk", pt="Entrar", vi="Đăng nhập", tr="Giriş yap", th="ลงชื่อเข้าใช้", ru="Войти", hi="साइन इन")
P[12] = T("Could not sign in to the game service.", ko="게임 서비스 로그인에 실패했습니다.", ja="ゲームサービスにサインインできませんでした。",
          zhCN="无法登录游戏服务。", zhTW="無法登入遊戲服務。", de="Anmeldung beim Spieldienst fehlgeschlagen.",
          fr="Connexion au service de jeu impossible.", es="No se pudo iniciar sesión en el servicio de juegos.")
P[13] = T("This account has been suspended.", ko="이용이 정지된 계정입니다.", ja="このアカウントは停止されています。", zhCN="该账号已被封禁。",
          zhTW="該帳號已被停權。", de="Dieses Konto wurde gesperrt.", fr="Ce compte a été suspendu.", es="Esta cuenta ha sido suspendida.")
P[19] = T("This account is playing on another device.", ko="다른 기기에서 접속 중인 계정입니다.", ja="このアカウントは別の端末でプレイ中です。",
          zhCN="该账号正在其他设备上游戏。", zhTW="該帳號正在其他裝置上遊戲。", de="Dieses Konto spielt auf einem anderen Gerät.")
P[21] = T("No internet connection.", ko="인터넷에 연결되어 있지 않습니다.", ja="インターネットに接続されていません。", zhCN="没有网络连接。",
          zhTW="沒有網路連線。", de="Keine Internetverbindung.", fr="Pas de connexion Internet.", es="Sin conexión a Internet.",
          it="Nessuna connessione Internet.", pt="Sem conexão com a Internet.", ru="Нет подключения к Интернету.")
P[22] = T("Could not connect to the server.\\nPlease try again.", ko="서버에 연결할 수 없습니다.\\n다시 시도해 주세요.",
          ja="サーバーに接続できません。\\nもう一度お試しください。", zhCN="无法连接服务器。\\n请重试。", zhTW="無法連線伺服器。\\n請重試。",
          de="Keine Verbindung zum Server.\\nBitte erneut versuchen.", fr="Connexion au serveur impossible.\\nVeuillez réessayer.",
          es="No se pudo conectar al servidor.\\nInténtalo de nuevo.")
P[23] = T("The server is under maintenance.", ko="서버 점검 중입니다.", ja="サーバーメンテナンス中です。", zhCN="服务器维护中。",
          zhTW="伺服器維護中。", de="Der Server wird gewartet.", fr="Le serveur est en maintenance.", es="El servidor está en mantenimiento.")
P[27] = T("Enter a nickname", ko="닉네임을 입력하세요", ja="ニックネームを入力", zhCN="请输入昵称", zhTW="請輸入暱稱", de="Spitzname eingeben",
          it="Inserisci un nickname", es="Introduce un apodo", fr="Entrez un pseudo", id="Masukkan nama panggilan",
          pt="Digite um apelido", vi="Nhập biệt danh", tr="Takma ad gir", th="ใส่ชื่อเล่น", ru="Введите ник", hi="उपनाम दर्ज करें")
P[30] = T("This nickname is already taken.", ko="이미 사용 중인 닉네임입니다.", ja="このニックネームは既に使われています。", zhCN="该昵称已被使用。",
          zhTW="該暱稱已被使用。", de="Dieser Spitzname ist vergeben.", fr="Ce pseudo est déjà pris.", es="Este apodo ya está en uso.")
P[31] = T("The nickname is too short.", ko="닉네임이 너무 짧습니다.", ja="ニックネームが短すぎます。", zhCN="昵称太短。", zhTW="暱稱太短。",
          de="Der Spitzname ist zu kurz.", fr="Le pseudo est trop court.", es="El apodo es demasiado corto.")
P[32] = T("This nickname cannot be used.", ko="사용할 수 없는 닉네임입니다.", ja="このニックネームは使用できません。", zhCN="该昵称无法使用。",
          zhTW="該暱稱無法使用。", de="Dieser Spitzname ist nicht erlaubt.", fr="Ce pseudo n'est pas autorisé.",
          es="Este apodo no está permitido.")
P[39] = T("A new version is available.\\nPlease update the game.", ko="새 버전이 있습니다.\\n게임을 업데이트해 주세요.",
          ja="新しいバージョンがあります。\\nゲームを更新してください。", zhCN="有新版本。\\n请更新游戏。", zhTW="有新版本。\\n請更新遊戲。",
          de="Eine neue Version ist verfügbar.\\nBitte aktualisiere das Spiel.", fr="Une nouvelle version est disponible.\\nMettez le jeu à jour.",
          es="Hay una nueva versión.\\nActualiza el juego.")
P[72] = T("You signed in on another device.\\nRetrying in 30 seconds.", ko="다른 기기에서 접속했습니다.\\n30초 후 다시 시도합니다.",
          ja="別の端末でサインインしました。\\n30秒後に再試行します。", zhCN="已在其他设备登录。\\n30秒后重试。", zhTW="已在其他裝置登入。\\n30秒後重試。")
P[76] = T("Receive", ko="받기", ja="受け取る", zhCN="领取", zhTW="領取", de="Erhalten", it="Ricevi", es="Recibir", fr="Recevoir",
          id="Terima", pt="Receber", vi="Nhận", tr="Al", th="รับ", ru="Получить", hi="प्राप्त करें")
P[77] = T("Receive all", ko="모두 받기", ja="すべて受け取る", zhCN="全部领取", zhTW="全部領取", de="Alle erhalten", it="Ricevi tutto",
          es="Recibir todo", fr="Tout recevoir", id="Terima semua", pt="Receber tudo", vi="Nhận tất cả", tr="Hepsini al",
          th="รับทั้งหมด", ru="Получить всё", hi="सभी प्राप्त करें")
P[78] = T("PvP is closed right now.\\nPlease try again later.", ko="지금은 PvP를 할 수 없습니다.\\n잠시 후 다시 시도해 주세요.",
          ja="現在PvPは利用できません。\\nしばらくしてからお試しください。", zhCN="PvP暂未开放。\\n请稍后再试。", zhTW="PvP暫未開放。\\n請稍後再試。",
          de="PvP ist gerade geschlossen.\\nBitte später erneut versuchen.", fr="Le JcJ est fermé.\\nRéessayez plus tard.")
P[79] = T("The connection is unstable.\\nPlease try again.", ko="연결이 불안정합니다.\\n다시 시도해 주세요.",
          ja="接続が不安定です。\\nもう一度お試しください。", zhCN="连接不稳定。\\n请重试。", zhTW="連線不穩定。\\n請重試。",
          de="Die Verbindung ist instabil.\\nBitte erneut versuchen.", fr="Connexion instable.\\nVeuillez réessayer.",
          es="La conexión es inestable.\\nInténtalo de nuevo.")
P[81] = T("You received:\\n@", ko="획득한 아이템:\\n@", ja="獲得したアイテム：\\n@", zhCN="获得物品：\\n@", zhTW="獲得物品：\\n@",
          de="Erhalten:\\n@", it="Hai ricevuto:\\n@", es="Has recibido:\\n@", fr="Vous avez reçu :\\n@", id="Kamu menerima:\\n@",
          pt="Você recebeu:\\n@", vi="Bạn nhận được:\\n@", tr="Aldıkların:\\n@", th="คุณได้รับ:\\n@", ru="Получено:\\n@",
          hi="आपको मिला:\\n@")
P[82] = T("Mailbox", ko="우편함", ja="メールボックス", zhCN="邮箱", zhTW="信箱", de="Postfach", it="Posta", es="Buzón", fr="Boîte aux lettres",
          id="Kotak surat", pt="Caixa de correio", vi="Hộp thư", tr="Posta kutusu", th="กล่องจดหมาย", ru="Почта", hi="मेलबॉक्स")
P[85] = T("Reward", ko="보상", ja="報酬", zhCN="奖励", zhTW="獎勵", de="Belohnung", it="Ricompensa", es="Recompensa", fr="Récompense",
          id="Hadiah", pt="Recompensa", vi="Phần thưởng", tr="Ödül", th="รางวัล", ru="Награда", hi="पुरस्कार")

# Stage 1's lesson panels (TutorialInfoText); 295 and 296 are the merge panel's two lines.
R[290] = T("Defeating monsters earns SP. Summoning and upgrading turrets costs SP.",
           ko="몬스터를 물리치면 SP를 얻습니다. 터렛 소환과 강화에 SP가 듭니다.",
           ja="モンスターを倒すとSPがもらえます。タレットの召喚と強化にはSPを使います。",
           zhCN="击败怪物获得SP。召唤和强化炮塔需要SP。", zhTW="擊敗怪物獲得SP。召喚和強化砲塔需要SP。",
           de="Besiegte Monster bringen SP. Beschwören und Verbessern kostet SP.")
R[291] = T("Tap Summon twice to place two turrets.", ko="소환을 두 번 눌러 터렛 두 개를 놓으세요.",
           ja="召喚を2回タップしてタレットを2つ置きましょう。", zhCN="点击两次召唤，放置两个炮塔。", zhTW="點擊兩次召喚，放置兩個砲塔。",
           de="Tippe zweimal auf Beschwören, um zwei Türme aufzustellen.")
R[292] = T("Monsters walk to the end of the path. Each one that gets there costs a life.",
           ko="몬스터는 길 끝으로 걸어갑니다. 끝에 도착할 때마다 생명 하나를 잃습니다.",
           ja="モンスターは道の終わりへ進みます。たどり着くたびにライフを1つ失います。",
           zhCN="怪物会走向路径终点，每到达一只就失去一条生命。", zhTW="怪物會走向路徑終點，每到達一隻就失去一條生命。",
           de="Monster laufen zum Ende des Wegs. Jedes, das ankommt, kostet ein Leben.")
R[293] = T("Lose all your lives and the stage is lost. Keep them out!",
           ko="생명을 모두 잃으면 스테이지에서 패배합니다. 막아 내세요!", ja="ライフが全部なくなると負けです。守り抜きましょう！",
           zhCN="生命耗尽就会失败。守住它们！", zhTW="生命耗盡就會失敗。守住它們！",
           de="Verlierst du alle Leben, ist das Level verloren. Halte sie auf!")
R[294] = T("Upgrade a turret kind with SP: every turret of that kind gets stronger.",
           ko="SP로 터렛 종류를 강화하면 그 종류의 모든 터렛이 강해집니다.",
           ja="SPでタレットの種類を強化すると、その種類のタレットすべてが強くなります。",
           zhCN="用SP强化一种炮塔，该种所有炮塔都会变强。", zhTW="用SP強化一種砲塔，該種所有砲塔都會變強。",
           de="Verbessere eine Turmart mit SP: Jeder Turm dieser Art wird stärker.")
R[295] = T("Two turrets of the same kind and level can merge.", ko="같은 종류, 같은 레벨의 터렛 둘은 합칠 수 있습니다.",
           ja="同じ種類・同じレベルのタレット2つは合体できます。", zhCN="同种同级的两个炮塔可以合成。", zhTW="同種同級的兩個砲塔可以合成。",
           de="Zwei Türme gleicher Art und Stufe lassen sich verschmelzen.")
R[296] = T("The merged turret is one level higher.", ko="합쳐진 터렛은 레벨이 하나 올라갑니다.", ja="合体したタレットはレベルが1つ上がります。",
           zhCN="合成后的炮塔等级提高一级。", zhTW="合成後的砲塔等級提高一級。", de="Der neue Turm ist eine Stufe höher.")
R[297] = T("Drag one turret onto the other.", ko="터렛 하나를 다른 터렛 위로 끌어 놓으세요.", ja="タレットをもう一方へドラッグしましょう。",
           zhCN="把一个炮塔拖到另一个上。", zhTW="把一個砲塔拖到另一個上。", de="Zieh einen Turm auf den anderen.")

if __name__ == "__main__":
    write("RandomText", R, [
        "Numbered texts of the game, one column per language. Generated by tools/content/make_texts.py.",
        "1-10 mail messages (the backend names one by the mail's MessageIndex; 4 and 9 are followed",
        "by the place and text 366), 32-52 popups, 62-65 the turret detail labels, 66-70 turret types",
        "and 71-76 targets (SkillInfo T_Type/T_Target), 119-181 turret names and 182-244 descriptions",
        "by turret index, 258-265 daily quests, 290-297 the stage 1 lesson, 305-367 shop, boxes and mail,",
        "380 the PvP check. Free for layouts and tutorials: 11-31, 39-51, 53-61, 77-118, 245-257, 266-289,",
        "298-304, 368-379, 381+.",
        "364 holds four parts split at '@': unused, the day unit, the hour unit, the unit after \"1\"",
        "for an expired mail.",
        "",
    ])
    write("SkillBuffText", S, [
        "Names of the turrets' two skill options: 2 * index + 1 names Buff00, 2 * index + 2 Buff01.",
        "Generated by tools/content/make_texts.py. A row of empty texts means the turret has no",
        "such option (the detail tab then hides it).",
        "",
    ])
    write("PlayfabText", P, [
        "Backend and sign-in texts. Generated by tools/content/make_texts.py.",
        "81: each '@' is replaced by the received items, one per line.",
        "",
    ])
