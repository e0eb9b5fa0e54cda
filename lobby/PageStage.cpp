/*
 * Fills the stage page from the player's saved state. Enabling the page runs Reflash, which
 * redraws the rank header, the five deck slots and the star box, while Update polls the balances
 * and the infinity score and touches a label only when its value has changed. Button messages are
 * passed on to the main screen. PlayerInfo and GameManager must exist before the page is enabled;
 * without a PlayFabManager the name is empty and the score is 0.
 */
#include "lobby/PageStage.h"

#include <algorithm>

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UiTurret.h"
#include "core/UserInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/ScreenMain.h"
#include "online/PlayFabManager.h"

void PageStage::OnEnable() {
  MainPage::OnEnable();
  Reflash();
}

void PageStage::Reflash() {
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  PlayFabManager* pm = PlayFabManager::Instance;
  std::string name = pm && pm->Progress.DisplayName ? *pm->Progress.DisplayName : std::string();
  if (auto* u = mUserinfo.get()) u->SetInfoData(pi->Rank(), name, pi->Pvp_Rating());
  // Deck indexes 1 and 2 pick the second and third set; every other index falls back to the first.
  const std::vector<int>& deck = pi->MyDeckIndex() == 1   ? pi->DeckSet2()
                                 : pi->MyDeckIndex() == 2 ? pi->DeckSet3()
                                                          : pi->DeckSet1();
  for (size_t i = 0; i < m_UiTurrets.size(); ++i) {
    // A deck shorter than five gives -1 for the missing slots, which hides the turret and leaves
    // its rank frame as it was.
    int id = i < deck.size() ? deck[i] : -1;
    if (auto* u = m_UiTurrets[i].get()) {
      u->gameObject()->SetActive(id >= 0);
      if (id >= 0) u->SetTurret(id);
    }
    if (auto* frame = m_ImgTurretRanks[i].get(); frame && id >= 0)
      frame->set_sprite(m_SprTurretRanks[std::clamp(gm->GetSkillGrade(id), 0, 3)]);
  }
  SetStarBox(pi->StageStar(), gm->StageRewardBoxTable());
}

void PageStage::SetStarBox(int stars, int need) {
  stars = std::max(stars, 0);
  // A need of 0 or less counts as full, which also avoids dividing by zero. With 15 stars of 30
  // the fill is 0.5; with 45 of 30 the open box shows a full bar and the text "45/30".
  float q = need > 0 ? static_cast<float>(stars) / static_cast<float>(need) : 1.0f;
  bool full = q >= 1;
  if (auto* g = m_RankBox.get()) g->SetActive(full);
  if (auto* g = m_OffRankBox.get()) g->SetActive(!full);
  std::string text = std::to_string(stars) + "/" + std::to_string(need);
  if (full) {
    if (auto* f = m_RankBoxFill.get()) f->fillAmount = 1;
    if (auto* t = m_RankBoxText.get()) t->set_text(text);
  } else {
    if (auto* f = m_OffRankBoxFill.get()) f->fillAmount = std::clamp(q, 0.0f, 1.0f);
    if (auto* t = m_OffRankBoxText.get()) t->set_text(text);
  }
}

void PageStage::Update() {
  MainPage::Update();
  PlayerInfo* pi = PlayerInfo::Instance();
  // The cached values start at -1, so the first Update writes even a balance of 0.
  if (pi->Coin() != coin_) {
    coin_ = pi->Coin();
    if (auto* t = m_TextCoin.get()) t->set_text(std::to_string(coin_));
  }
  if (pi->Ruby() != ruby_) {
    ruby_ = pi->Ruby();
    if (auto* t = m_TextRuby.get()) t->set_text(std::to_string(ruby_));
  }
  int best = PlayFabManager::Instance ? PlayFabManager::Instance->Progress.GetMyScore("InfinityRank") : 0;
  if (best != best_) {
    best_ = best;
    if (auto* t = m_TextInfinityScore.get()) t->set_text(std::to_string(best_));
  }
}

bool PageStage::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  // The page's own buttons are the lobby's: they go to the main screen.
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  // The message counts as handled even when there is no main screen or the argument is not a
  // string.
  if (auto* main = ScreenMain::Instance())
    if (auto* s = std::get_if<std::string>(&arg)) main->BUTTON_UP_EVENT(*s);
  return true;
}
