/*
 * Fills the PvP page: OnEnable restores the rank panel and refreshes header and deck, while Update
 * continues the slide and keeps the balances current. The deck is redrawn only through Reflash, so
 * call that after changing it.
 */
#include "lobby/PageBattle.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UiTurret.h"
#include "core/UserInfo.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/PlayFabManager.h"

namespace {
void SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  // Called every frame, so it writes only when the text differs.
  if (auto* text = t.get(); text && text->text() != s) text->set_text(s);
}
}  // namespace

void PageBattle::Awake() { TakeRankPos(); }

void PageBattle::TakeRankPos() {
  // Taken once, so a later move of the panel cannot become its remembered home.
  if (rankPosTaken_) return;
  if (auto* rt = _rtRankInfo.get()) {
    m_RankPos = rt->anchoredPosition();
    rankPosTaken_ = true;
  }
}

void PageBattle::OnEnable() {
  MainPage::OnEnable();
  // Tries again in case the reference was still empty in Awake.
  TakeRankPos();
  for (auto& box : m_RandomBoxs)
    if (auto* b = box.get()) b->SetActive(true);
  if (auto* rt = _rtRankInfo.get()) rt->set_anchoredPosition(m_RankPos);
  PlayerInfo* pi = PlayerInfo::Instance();
  PlayFabManager* pm = PlayFabManager::Instance;
  std::string name = pm && pm->Progress.DisplayName ? *pm->Progress.DisplayName : std::string();
  if (auto* u = mUserinfo.get()) u->SetInfoData(GameManager::GetRank(pi->Pvp_Rating()), name, pi->Pvp_Rating());
  Reflash();
}

void PageBattle::Reflash() {
  GameManager* gm = GameManager::Instance();
  const std::vector<int>& deck = gm->MyDeck();
  for (size_t i = 0; i < uiTurrets.size(); ++i) {
    // Positions past the end of the deck get -1, which hides their turret.
    int id = i < deck.size() ? deck[i] : -1;
    if (auto* u = uiTurrets[i].get()) {
      u->gameObject()->SetActive(id >= 0);
      if (id >= 0) u->SetTurret(id);
    }
    // The clamp keeps the sprite index in range: a grade of 5 uses sprite 3.
    if (auto* frame = m_ImgTurretRanks[i].get(); frame && id >= 0)
      frame->set_sprite(m_SprTurretRanks[std::clamp(gm->GetSkillGrade(id), 0, 3)]);
  }
}

void PageBattle::Update() {
  MainPage::Update();
  PlayerInfo* pi = PlayerInfo::Instance();
  SetText(m_TextCoin, std::to_string(pi->Coin()));
  SetText(m_TextRuby, std::to_string(pi->Ruby()));
}
