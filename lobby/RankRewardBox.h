#pragma once
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

// One tier reward of the rank profile: named by its tier ("2" to "20"), locked until the player's PvP
// tier reaches it, open until claimed, complete for good after. Its "Checker" marks the player's tier.
class RankRewardBox : public eng::Component {
  ENG_COMPONENT(RankRewardBox)

 public:
  static constexpr int LOCK = 0, OPEN = 1, CHECKER = 2, COMPLETE = 3;

  eng::Handle<eng::GameObject> m_Complete, m_Lock, m_Checker;
  int m_ProbRank = 0;

  void Awake() override;
  void OnEnable() override;
  void SetButtonState(int state);
  // The state the widget shows for the record as it is now.
  static int StateFor(int tier, int probRank, int claimValue);
  int state() const { return state_; }

 private:
  int state_ = LOCK;
};
