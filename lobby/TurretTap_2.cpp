/*
 * Shows one turret's details and carries out its level-up. SetTurret stores the turret and whether
 * an upgrade is on offer, then CheckUpgrade fills in the gains of the next level and Reflash fills
 * in the rest; both read m_TargetIdx, so it must be set first. Update polls the profile each frame
 * for the level picture, copy count, price and buttons. A button press comes in through OnMessage
 * to BUTTON_UP_EVENT, which checks level, copies and coins again before it spends anything, then
 * refreshes this tab and the two other views that show the turret.
 */
#include "lobby/TurretTap_2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Button_Script.h"
#include "core/CoreOnlineLink.h"
#include "core/Def.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/UiTurret.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "core/XmlLocalization.h"
#include "engine/core/Log.h"
#include "engine/object/Component.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/PageTurret.h"
#include "lobby/TurretTap_1.h"

using QK::XML::ReaderXmlJson;

namespace {

void Show(const eng::Handle<eng::GameObject>& go, bool on) {
  if (auto* g = go.get()) g->SetActive(on);
}
void SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (auto* x = t.get()) x->set_text(s);
}
bool Shown(const eng::Handle<eng::GameObject>& go) { return go.get() && go->activeSelf(); }

// Records run on from turret to turret in steps of twelve: turret 2 at level 3 reads record 27.
// Level 12 of turret 0 and level 0 of turret 1 both give record 12, so the level must stay in its
// own range.
std::string Record(int turret, int level) { return std::to_string(turret * 12 + level); }

std::string Stat(int turret, int level, const char* key) {
  return std::string(ReaderXmlJson::GetStrValue("TurretInfo", Record(turret, level), key));
}

// A cell that does not parse counts as 0, so an unreadable next level gives no positive gain over
// a positive current value.
double StatNumber(int turret, int level, const char* key) {
  auto v = ReaderXmlJson::ParseFloat(Stat(turret, level, key));
  return v ? static_cast<double>(*v) : 0.0;
}

// The numbered text a "SkillInfo" cell names; empty for 0 or less.
std::string SkillText(int turret, const char* key) {
  // SkillInfo records count from 1, so turret 0 reads record "1".
  int id = ReaderXmlJson::GetIntValue("SkillInfo", std::to_string(turret + 1), key);
  return id > 0 ? XmlLocalization::GetValues(id) : std::string();
}

// Tries each root in turn, first by its own name and then by its descendants. If the named object
// lacks the component, the search goes on to the next root; null means no root gave a match.
template <class T>
T* FindInScene(eng::GameObject* from, std::string_view name) {
  eng::Scene* s = from ? from->scene() : nullptr;
  if (!s) return nullptr;
  for (auto& root : s->roots())
    if (eng::GameObject* g = root->name() == name ? root.get() : root->FindDeep(name))
      if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace

// 0.125 scales to 12.5, whose lower neighbour 12 is even, so it gives 0.12; 0.135 lies above 13,
// which is odd, so it gives 0.14.
double TurretTap_2::RoundGain(double gain) {
  // Half to even at the second place, judged on the decimal digits the table wrote (0.005 is a tie).
  double scaled = gain * 100;
  double nearest = std::round(scaled * 1e6) / 1e6;  // 0.5000000001 from float noise counts as 0.5
  // floor rather than truncation keeps the fraction between 0 and 1 for negative gains too: -12.5
  // splits into -13 and 0.5, and goes to the even -12.
  double lower = std::floor(nearest);
  double frac = nearest - lower;
  double r;
  if (std::abs(frac - 0.5) < 1e-9)
    r = std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
  else
    r = std::round(nearest);
  return r / 100;
}

// 0.5 prints as "0.50" and becomes "0.5"; 10 prints as "10.00", and the point stops the zero
// trimming before it can eat into the whole part.
std::string TurretTap_2::FormatGain(double gain) {
  double r = RoundGain(gain);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", r);
  std::string s = buf;
  // A plain decimal: no trailing zeros, no bare point.
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A small negative such as -0.001 rounds to negative zero, which prints with its sign.
  if (s == "-0") s = "0";
  return s;
}

std::string TurretTap_2::FormatPrice(int value) {
  // Widened before the sign is flipped, because the lowest int has no positive counterpart in int.
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets one
    // with 6 left and one with 3 left. The check on i keeps "123" from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

// The texts that Reflash switches between the two fonts. Prices and the copy count are not in the
// list and keep their own font; empty handles are skipped.
std::vector<eng::Text*> TurretTap_2::Texts() const {
  std::vector<eng::Text*> out;
  for (const auto* h :
       {&m_TextTurretName, &m_TextDesk, &m_Text_AddAtk, &m_Text_AddSpd, &m_Text_AddOpn1, &m_Text_AddOpn2,
        &m_Text_Type_1, &m_Text_Type_2, &m_Text_Target_1, &m_Text_Target_2, &m_Text_Attack_1, &m_Text_Attack_2,
        &m_Text_Speed_1, &m_Text_Speed_2, &m_Text_Option1_1, &m_Text_Option1_2, &m_Text_Option2_1, &m_Text_Option2_2})
    if (auto* t = h->get()) out.push_back(t);
  return out;
}

void TurretTap_2::Start() {
  // The tab's own texts keep the font their layout gave them unless Korean asks for its own.
  if (!m_BasicFont)
    if (auto* t = m_TextTurretName.get()) m_BasicFont = t->font();
  // The effect stays hidden until an upgrade activates it.
  if (auto* a = _animUpgrade.get()) {
    a->Stop();
    a->gameObject()->SetActive(false);
  }
  // Until this is set OnEnable does not refresh. A Reflash in Korean could already have replaced
  // the name text's font, and the wrong one would then be kept as the basic font.
  started_ = true;
  Reflash();
}

void TurretTap_2::OnEnable() {
  if (started_) Reflash();
}

void TurretTap_2::SetTurret(int index, bool isUpgrade) {
  m_isUpgrade = isUpgrade;
  m_TargetIdx = index;
  Show(m_Bt_Buy, isUpgrade);
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  int level = pi->LoadInfoLevels(index);
  // Level 1 uses sprite 0. The clamp keeps level 0 and levels above 12 inside the array of twelve.
  if (auto* img = m_ImgLevel.get()) img->set_sprite(m_SprLevels[static_cast<size_t>(std::clamp(level - 1, 0, 11))]);
  if (isUpgrade && level < Def::MAX_INFO_LEVEL) {
    // The entry at the current level is the price of leaving it, so it is looked up only below the
    // top level.
    m_Value = gm->TurretLev_Gold[std::clamp(gm->GetSkillGrade(index), 0, 3)][level];
    SetText(m_TextGold, FormatPrice(m_Value));
  }
  CheckUpgrade();
  Reflash();
}

// Rewrites names, artwork and current stats from the profile and tables, so it can be called again
// after any change. Gains belong to CheckUpgrade, and the buttons and copy count to Update.
void TurretTap_2::Reflash() {
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  if (!pi || !gm) return;
  int i = m_TargetIdx;
  int level = pi->LoadInfoLevels(i);
  int g = std::clamp(gm->GetSkillGrade(i), 0, 3);
  // Korean without a font of its own falls back to the basic one; with neither set, the texts keep
  // what they have.
  eng::FontPtr font = gm->isKorLan() && m_KorFont ? m_KorFont : m_BasicFont;
  if (font)
    for (eng::Text* t : Texts()) t->set_font(font);
  if (auto* u = mUiTurret.get()) u->SetTurret(i);
  // Names and descriptions are runs of text ids in turret order: turret 3 uses 122 for its name
  // and 185 for its description.
  SetText(m_TextTurretName, XmlLocalization::GetValues(119 + i));
  SetText(m_TextDesk, XmlLocalization::GetValues(182 + i));
  // Pairs each picture part with its sprites by grade; the two link images share one set.
  const std::pair<const eng::Handle<eng::Image>*, const std::array<eng::SpritePtr, 4>*> art[] = {
      {&m_ImgTop, &m_SprTops},
      {&m_ImgBody, &m_SprBodys},
      {&m_ImgLink1, &m_SprLinks},
      {&m_ImgLink2, &m_SprLinks},
      {&m_ImgBot, &m_SprBots}};
  for (auto [img, sprites] : art)
    if (auto* im = img->get()) im->set_sprite((*sprites)[static_cast<size_t>(g)]);
  SetText(m_Text_Type_1, XmlLocalization::GetValues(62));
  SetText(m_Text_Type_2, SkillText(i, "T_Type"));
  SetText(m_Text_Target_1, XmlLocalization::GetValues(63));
  SetText(m_Text_Target_2, SkillText(i, "T_Target"));
  SetText(m_Text_Attack_1, XmlLocalization::GetValues(64));
  SetText(m_Text_Attack_2, Stat(i, level, "Atk"));
  SetText(m_Text_Speed_1, XmlLocalization::GetValues(65));
  SetText(m_Text_Speed_2, Stat(i, level, "AtkSpeed"));
  // Each turret owns two neighbouring buff ids: turret 0 has 1 and 2, turret 3 has 7 and 8. An
  // option without a name also gets a blank value, whatever the table holds.
  std::string option1 = XmlLocalization::GetSkillBuff(2 * i + 1);
  std::string option2 = XmlLocalization::GetSkillBuff(2 * i + 2);
  SetText(m_Text_Option1_1, option1);
  SetText(m_Text_Option1_2, option1.empty() ? std::string() : Stat(i, level, "Buff00"));
  SetText(m_Text_Option2_1, option2);
  SetText(m_Text_Option2_2, option2.empty() ? std::string() : Stat(i, level, "Buff01"));
}

// Compares the records of this level and the next and shows a gain only where the value rises. A
// missing profile counts as the top level, which hides all four gains and avoids reading past the
// last level.
void TurretTap_2::CheckUpgrade() {
  PlayerInfo* pi = PlayerInfo::Instance();
  int i = m_TargetIdx;
  int level = pi ? pi->LoadInfoLevels(i) : Def::MAX_INFO_LEVEL;
  if (!m_isUpgrade || level >= Def::MAX_INFO_LEVEL) {
    for (const auto* o : {&m_Oj_AddAtk, &m_Oj_AddSpd, &m_Oj_AddOpn1, &m_Oj_AddOpn2}) Show(*o, false);
    return;
  }
  auto atk = [&](int l) { return ReaderXmlJson::ParseInt(Stat(i, l, "Atk")).value_or(0); };
  int a = atk(level), b = atk(level + 1);
  Show(m_Oj_AddAtk, b > a);
  if (b > a) SetText(m_Text_AddAtk, std::to_string(b - a));
  double sa = StatNumber(i, level, "AtkSpeed"), sb = StatNumber(i, level + 1, "AtkSpeed");
  Show(m_Oj_AddSpd, sb > sa);
  if (sb > sa) SetText(m_Text_AddSpd, FormatGain(sb - sa));
  const std::tuple<const char*, const eng::Handle<eng::GameObject>*, const eng::Handle<eng::Text>*> options[] = {
      {"Buff00", &m_Oj_AddOpn1, &m_Text_AddOpn1}, {"Buff01", &m_Oj_AddOpn2, &m_Text_AddOpn2}};
  for (auto [key, obj, text] : options) {
    // Rounded before the test, so what is shown agrees with what is printed: a rise of 0.004
    // becomes 0 and stays hidden, while 0.006 becomes 0.01 and appears. The small slack in the
    // test absorbs floating-point error.
    double gain = RoundGain(StatNumber(i, level + 1, key) - StatNumber(i, level, key));
    bool shown = gain >= 0.01 - 1e-9;
    Show(*obj, shown);
    if (shown) SetText(*text, FormatGain(gain));
  }
}

void TurretTap_2::Update() {
  // The effect has to be stepped from here, and it advances only while its object is active.
  if (auto* a = _animUpgrade.get(); a && a->gameObject()->activeSelf()) a->UpdateSprite(eng::Time::deltaTime());
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  if (!pi || !gm) return;
  int level = pi->LoadInfoLevels(m_TargetIdx);
  if (level > 0)
    if (auto* img = m_ImgLevel.get()) img->set_sprite(m_SprLevels[static_cast<size_t>(std::min(level - 1, 11))]);
  // At the top level there is no next step to look up, so the method leaves before reading the
  // tables.
  if (level >= Def::MAX_INFO_LEVEL) {
    if (auto* f = mFillAmount.get()) f->fillAmount = 1;
    SetText(mTextAmount, "");
    Show(mOnButton, false);
    Show(mOffButton, false);
    Show(mMax, true);
    return;
  }
  int g = std::clamp(gm->GetSkillGrade(m_TargetIdx), 0, 3);
  int c = pi->LoadInventoryTurret(m_TargetIdx);
  int need = gm->TurretItem_Count[g][level];
  // With 3 copies of 10 the bar stands at 0.3 and the off button shows. A need of 0 counts as met,
  // which also avoids a division by zero. Coins play no part here; they are checked on the press.
  float q = need > 0 ? static_cast<float>(c) / static_cast<float>(need) : 1.0f;
  Show(mOnButton, q >= 1);
  Show(mOffButton, q < 1);
  Show(mMax, false);
  // The bar stops at full while the text still gives the real count, such as "15 / 10".
  if (auto* f = mFillAmount.get()) f->fillAmount = std::clamp(q, 0.0f, 1.0f);
  SetText(mTextAmount, std::to_string(c) + " / " + std::to_string(need));
  m_Value = gm->TurretLev_Gold[g][level];
  // Both labels get the price because just one of the two buttons is visible at a time.
  SetText(mTextOffPrice, FormatPrice(m_Value));
  SetText(mTextOnPrice, FormatPrice(m_Value));
}

// A button message counts as handled even when it carries no string; it then does nothing.
bool TurretTap_2::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void TurretTap_2::BUTTON_UP_EVENT(const std::string& name) {
  if (name != "ButtonBuy") return;
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  if (!pi || !gm) return;
  int i = m_TargetIdx;
  int g = std::clamp(gm->GetSkillGrade(i), 0, 3);
  int level = pi->LoadInfoLevels(i);
  // The button is reachable only while the step is offered; a press that reaches here otherwise (the
  // top level, too few copies) changes nothing.
  if (level >= Def::MAX_INFO_LEVEL || pi->LoadInventoryTurret(i) < gm->TurretItem_Count[g][level]) {
    eng::Log::Warning("TurretTap_2 : no upgrade is due for turret {0} at level {1}", i, level);
    return;
  }
  // Read again from the table, so the charge does not depend on what an earlier call left in
  // m_Value.
  m_Value = gm->TurretLev_Gold[g][level];
  // Leaves before the counters, coins, copies or level have changed.
  if (pi->Coin() < m_Value) {
    gm->MessegeBoxType = 2;
    UIManager::Instance()->showPopup("MessageBoxPopup", 0, false);
    return;
  }
  if (auto* a = _animUpgrade.get()) {
    a->Stop();
    // Must be active, or Update would not advance the frames.
    a->gameObject()->SetActive(true);
    a->Play(false);
  }
  // The tutorial moves on only if its second box is on screen at the time of the upgrade.
  if (Shown(m_TutoMessageBox2)) {
    Show(m_TutoMessageBox2, false);
    Show(m_TutoMessageBox3, true);
    pi->SetTutorialState(2);
    pi->SaveProgress();
  }
  pi->set_Quest_TurretUp(pi->Quest_TurretUp() + 1);
  pi->set_Leader_TierUp(pi->Leader_TierUp() + 1);
  SoundManager::PlayEffect(clip_Upgrade, 1, true);
  pi->BuyCoin(m_Value);
  // The need is still that of the old level. Copies are taken before the level is raised, since
  // reaching the top turns the copies still held into coins, as noted further down.
  pi->SetInventoryTurret(i, std::max(pi->LoadInventoryTurret(i) - gm->TurretItem_Count[g][level], 0));
  pi->SetInfoLevels(i, level + 1);
  pi->SaveProgress();
  Reflash();
  // These views show the same turret data and are found by object name; one that is not in the
  // scene is skipped.
  if (auto* page = FindInScene<PageTurret>(gameObject(), "PageTurret")) page->Reflash();
  if (auto* tap = FindInScene<TurretTap_1>(gameObject(), "Tap1")) tap->Reflash();
  int level2 = level + 1;
  // Decides whether another step can follow at once. The top level is tested first so that the
  // table is not read for it.
  if (level2 >= Def::MAX_INFO_LEVEL || pi->LoadInventoryTurret(i) < gm->TurretItem_Count[g][level2]) {
    m_isUpgrade = false;
    Show(m_Bt_Buy, false);
    for (const auto* o : {&m_Oj_AddAtk, &m_Oj_AddSpd, &m_Oj_AddOpn1, &m_Oj_AddOpn2}) Show(*o, false);
    // The profile already turned the spare copies into coins when the top level was set, so nothing is
    // left to pay here.
  } else {
    m_isUpgrade = true;
    Show(m_Bt_Buy, true);
    m_Value = gm->TurretLev_Gold[g][level2];
    SetText(m_TextGold, FormatPrice(m_Value));
  }
  // Runs after m_isUpgrade is settled and the level saved, so the gains now compare the new level
  // with the one after it.
  CheckUpgrade();
  Reflash();
  // Sent only when a writer is attached. The turret number counts from 1, and the balances are
  // those left after payment.
  if (auto& write = CoreOnlineLink::Get().writeEvent)
    write("UpgradeEvent", {{"ItemName", "Turret" + std::to_string(i + 1)},
                           {"InfoLevel", level2 + 1},
                           {"UpgradePrice", std::to_string(m_Value)},
                           {"CurrentRuby", pi->Ruby()},
                           {"CurrentGold", pi->Coin()}});
}
