#pragma once
#include "core/UIScreen.h"

// The staying player's wait while the opponent rejoins: the battle is stopped until the returning
// device reports it has resumed (message 87), or for at most kTimeout, after which the battle goes on
// as when the opponent leaves.
class ReconnetPopup : public UIScreen {
  ENG_COMPONENT(ReconnetPopup)

 public:
  static constexpr float kTimeout = 30;
  float timer = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
