/*
 * Works out which state a tier's reward button shows. Awake reads the tier from the object's name,
 * and OnEnable compares it with the player's rank and the stored claim value on each showing, so a
 * change made meanwhile appears at the next enabling.
 */
#include "lobby/RankRewardBox.h"

#include <charconv>
#include <string>

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

namespace {
eng::Handle<eng::GameObject> Child(eng::GameObject* go, const char* name) {
  eng::GameObject* c = go->Find(name);
  if (!c) eng::Log::Warning("RankRewardBox {0}: no child {1}", go->name(), name);
  return eng::Handle<eng::GameObject>(c);
}
}  // namespace

void RankRewardBox::Awake() {
  eng::GameObject* go = gameObject();
  m_Complete = Child(go, "Complete");
  m_Lock = Child(go, "Lock");
  m_Checker = Child(go, "Checker");
  const std::string& name = go->name();
  int tier = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), tier);
  // The whole name must be a number: "7x" stops early and is refused. A refused name becomes tier
  // 0, which OnEnable keeps locked.
  if (ec != std::errc() || end != name.data() + name.size() || tier < 2 || tier > 20) {
    eng::Log::Warning("RankRewardBox : the object name {0} is not a tier from 2 to 20", name);
    tier = 0;
  }
  m_ProbRank = tier;
}

// At tier 7 the box of 9 is locked. The box of 5 is open for claim values 0 and 1, and complete
// for 3.
int RankRewardBox::StateFor(int tier, int probRank, int claimValue) {
  if (tier < probRank) return LOCK;
  if (claimValue == 0 || claimValue == 1) return OPEN;
  if (claimValue == 3) return COMPLETE;
  return LOCK;
}

void RankRewardBox::OnEnable() {
  if (m_ProbRank < 2) {
    SetButtonState(LOCK);
    return;
  }
  PlayerInfo* pi = PlayerInfo::Instance();
  int tier = GameManager::GetRank(pi->Pvp_Rating());
  SetButtonState(StateFor(tier, m_ProbRank, pi->LoadRankQuest(m_ProbRank - 2)));
  if (eng::GameObject* c = m_Checker.get()) c->SetActive(tier == m_ProbRank);
}

void RankRewardBox::SetButtonState(int state) {
  if (state < LOCK || state > COMPLETE) return;
  state_ = state;
  bool locked = state == LOCK, complete = state == COMPLETE;
  if (eng::GameObject* g = m_Lock.get()) g->SetActive(locked);
  if (eng::GameObject* g = m_Complete.get()) g->SetActive(complete);
  if (auto* b = GetComponent<Button_Script>()) b->SetDisable(locked || complete);
}
