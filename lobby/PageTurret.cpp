/*
 * Runs the deck page as a small state machine over m_TapMode. In TAP_1 a slot click picks the
 * turret in that slot and moves to TAP_2, which shows its details; in TAP_2 a slot click places
 * the shown turret there, if it is owned, and returns to TAP_1. ChangeTap does both moves, and
 * Reflash redraws the decks and the swap marks from PlayerInfo after each change. m_TargetTurret
 * is the turret to open next, and m_TurIndex is the one a slot click will place. PlayerInfo is
 * saved when the page is disabled.
 */
#include "lobby/PageTurret.h"

#include <algorithm>

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/UserInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/TapTurret_Btn_Script.h"
#include "lobby/TurretTap_1.h"
#include "lobby/TurretTap_2.h"
#include "online/PlayFabManager.h"

namespace {
void Show(const eng::Handle<eng::GameObject>& go, bool on) {
  if (auto* g = go.get()) g->SetActive(on);
}
bool Shown(const eng::Handle<eng::GameObject>& go) { return go.get() && go->activeSelf(); }
}  // namespace

void PageTurret::Awake() {
  // Keeps the rank panel's resting position, which OnEnable puts back each time the page is shown.
  if (auto* rt = eng::RectTransform::Of(_rtRankInfo.get())) m_RankPos = rt->anchoredPosition();
}

void PageTurret::Start() {
  started_ = true;
  ChangeTap(TAP_1);
}

void PageTurret::OnEnable() {
  MainPage::OnEnable();
  if (auto* rt = eng::RectTransform::Of(_rtRankInfo.get())) rt->set_anchoredPosition(m_RankPos);
  PlayerInfo* pi = PlayerInfo::Instance();
  PlayFabManager* pm = PlayFabManager::Instance;
  std::string name = pm && pm->Progress.DisplayName ? *pm->Progress.DisplayName : std::string();
  if (auto* u = mUserinfo.get()) u->SetInfoData(GameManager::GetRank(pi->Pvp_Rating()), name, pi->Pvp_Rating());
  Reflash();
}

void PageTurret::OnDisable() {
  // The null check lets the page be disabled when PlayerInfo does not exist.
  if (PlayerInfo* pi = PlayerInfo::Instance()) pi->SaveProgress();
}

void PageTurret::Update() {
  MainPage::Update();
  PlayerInfo* pi = PlayerInfo::Instance();
  if (pi->Coin() != coin_) {
    coin_ = pi->Coin();
    if (auto* t = m_TextCoin.get()) t->set_text(std::to_string(coin_));
  }
  if (pi->Ruby() != ruby_) {
    ruby_ = pi->Ruby();
    if (auto* t = m_TextRuby.get()) t->set_text(std::to_string(ruby_));
  }
}

void PageTurret::Reflash() {
  PlayerInfo* pi = PlayerInfo::Instance();
  if (!pi) return;
  int selected = pi->MyDeckIndex();
  for (int d = 0; d < 3; ++d) {
    // Only the selected deck's group is active, though the cards of all three decks are refilled
    // below, so switching decks shows current data.
    Show(m_DeckSets[static_cast<size_t>(d)], d == selected);
    if (auto* img = m_ImgBtDecks[static_cast<size_t>(d)].get())
      img->set_sprite(d == selected ? m_SprBtDeckUse[static_cast<size_t>(d)] : m_SprBtDeckNone[static_cast<size_t>(d)]);
  }
  const std::vector<int>* decks[] = {&pi->DeckSet1(), &pi->DeckSet2(), &pi->DeckSet3()};
  const std::array<eng::Handle<TapTurret_Btn_Script>, 5>* cards[] = {&m_Deck1_BtnSc, &m_Deck2_BtnSc, &m_Deck3_BtnSc};
  for (int d = 0; d < 3; ++d)
    for (int s = 0; s < 5; ++s) {
      auto* card = (*cards[d])[static_cast<size_t>(s)].get();
      const auto& deck = *decks[d];
      // A deck with fewer than five entries leaves its remaining cards untouched.
      if (!card || static_cast<size_t>(s) >= deck.size()) continue;
      int t = deck[static_cast<size_t>(s)];
      // The last argument is true from level 12 on, the same limit ChangeTap uses to rule out an
      // upgrade.
      card->Init(t, pi->LoadInventoryTurret(t), pi->LoadInfoLevels(t), true, false, pi->LoadInfoLevels(t) > 11);
    }
  // The slots offer a swap only in the detail tab and only for an owned turret. Recomputing it
  // here moves the marks to the newly selected deck when the deck changes while the details are
  // open.
  ChangeButton(m_TapMode != TAP_1 && pi->LoadHaveTurret(m_TurIndex));
}

void PageTurret::ChangeTap(int tapMode) {
  // Set before anything else because Reflash reads m_TapMode to decide on the swap marks.
  m_TapMode = tapMode;
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  if (tapMode == TAP_1) {
    Reflash();
    Show(m_Tap1, true);
    Show(m_Tap2, false);
    ChangeButton(false);
  } else if (tapMode == TAP_2) {
    int level = pi->LoadInfoLevels(m_TargetTurret);
    int g = std::clamp(gm->GetSkillGrade(m_TargetTurret), 0, 3);
    // An upgrade needs a level below 12 and enough copies for the turret's grade and level: grade
    // 1 at level 3 compares the inventory with TurretItem_Count[1][3]. At level 12 the first test
    // fails and the table is not read.
    m_IsUpgrade = level < 12 && pi->LoadInventoryTurret(m_TargetTurret) >= gm->TurretItem_Count[g][std::min(level, 11)];
    ChangeButton(true);
    Show(m_Tap2, true);
    if (auto* t = tap2.get()) t->SetTurret(m_TargetTurret, m_IsUpgrade);
    // From here on a slot click places the turret being shown, so this must follow each change of
    // target.
    m_TurIndex = m_TargetTurret;
    ChangeButton(pi->LoadHaveTurret(m_TurIndex));
  }
}

void PageTurret::SetTargetTurret(int index, bool isUpgrade) {
  m_TargetTurret = index;
  m_IsUpgrade = isUpgrade;
}

void PageTurret::SetTargetTurret(int index) { m_TargetTurret = index; }

// Gives the turret's position among the first five entries of the current deck, or -1 when it is
// not there. Place uses this to choose between a plain write and a swap.
int PageTurret::CheckSameIndex(int TurretId) const {
  GameManager* gm = GameManager::Instance();
  const auto& deck = gm->MyDeck();
  for (size_t i = 0; i < deck.size() && i < 5; ++i)
    if (deck[i] == TurretId) return static_cast<int>(i);
  return -1;
}

void PageTurret::ChangeButton(bool isAct) {
  PlayerInfo* pi = PlayerInfo::Instance();
  int selected = pi ? pi->MyDeckIndex() : 0;
  const std::array<eng::Handle<TapTurret_Btn_Script>, 5>* cards[] = {&m_Deck1_BtnSc, &m_Deck2_BtnSc, &m_Deck3_BtnSc};
  // Only the selected deck's cards are marked; the clamp keeps the index inside the three card
  // arrays.
  for (auto& h : *cards[std::clamp(selected, 0, 2)])
    if (auto* c = h.get()) c->SetChange(isAct);
}

int PageTurret::CheckUpgradle(int, int lev) const { return PlayerInfo::Instance()->LoadInfoLevels(lev) < 12 ? 0 : 2; }

// While either of these two message boxes is up, the slot, deck and close buttons do nothing. The
// two tutorial buttons skip this test, since they are what moves the tutorial on.
bool PageTurret::TutorialLock() const { return Shown(Tuto_MessageBoxs[1]) || Shown(Tuto_MessageBoxs[2]); }

void PageTurret::Place(int slot, int turret) {
  PlayerInfo* pi = PlayerInfo::Instance();
  int deck = pi->MyDeckIndex();
  auto set = [pi, deck](int index, int value) {
    if (deck == 1)
      pi->SetDeckSet2(index, value);
    else if (deck == 2)
      pi->SetDeckSet3(index, value);
    else
      pi->SetDeckSet1(index, value);
  };
  // Keeps a turret from appearing twice in a deck. With 4, 7, 9, 2, 5 in the deck, placing 9 in
  // slot 0 finds it at position 2, so slot 0 gets 9 and slot 2 gets the old 4. Placing it in the
  // slot it already holds changes nothing.
  int p = CheckSameIndex(turret);
  if (p == -1) {
    set(slot, turret);
  } else {
    // Read before the first write, which would overwrite the turret that has to move to the other
    // slot.
    int old = GameManager::Instance()->MyDeck()[static_cast<size_t>(slot)];
    set(slot, turret);
    set(p, old);
  }
}

bool PageTurret::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void PageTurret::BUTTON_UP_EVENT(const std::string& name) {
  SoundManager::PlayEffect(_clickClip, 1, false);
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  // The deck cards send "1" to "5", which become slots 0 to 4.
  if (name.size() == 1 && name[0] >= '1' && name[0] <= '5') {
    if (TutorialLock()) return;
    int slot = name[0] - '1';
    if (m_TapMode == TAP_1) {
      const auto& deck = gm->MyDeck();
      if (static_cast<size_t>(slot) >= deck.size()) return;
      m_TurIndex = m_TargetTurret = deck[static_cast<size_t>(slot)];
      ChangeTap(TAP_2);
    } else if (pi->LoadHaveTurret(m_TurIndex)) {
      // The deck is changed first, then the cards and the collection tab are redrawn from it, and
      // only then does the page leave the detail tab. An unowned turret does none of this and the
      // details stay open.
      Place(slot, m_TurIndex);
      Reflash();
      if (auto* t = tap1.get()) t->Reflash();
      ChangeTap(TAP_1);
    }
  } else if (name == "BtnDeck1" || name == "BtnDeck2" || name == "BtnDeck3") {
    if (TutorialLock()) return;
    // The last character gives the index, so "BtnDeck3" selects deck 2.
    pi->set_MyDeckIndex(name.back() - '1');
    Reflash();
    if (auto* t = tap1.get()) t->Reflash();
  } else if (name == "ButtonT2Close") {
    if (TutorialLock()) return;
    ChangeTap(TAP_1);
  } else if (name == "Button_O_Step1") {
    // The copies are granted first because ChangeTap works out from the inventory whether turret 0
    // can be upgraded.
    pi->SetInventoryTurret(0, 2);
    m_TargetTurret = 0;
    m_IsUpgrade = true;
    ChangeTap(TAP_2);
    Show(Tuto_MessageBoxs[0], false);
    Show(Tuto_MessageBoxs[2], false);
    Show(Tuto_MessageBoxs[1], true);
  } else if (name == "Button_O_Step3") {
    // Hiding all the boxes also lifts the tutorial lock.
    for (auto& b : Tuto_MessageBoxs) Show(b, false);
    Show(m_TotorialBg, false);
  }
}
