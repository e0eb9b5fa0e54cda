#pragma once
#include <array>

#include "battle/popups/BattleResultScreen.h"

class UserInfo;

// The PvP result: the win's reward box (or 100 coins with all four slots taken), the counters
// and the PvP and total leaderboard posts.
class ResultPvpPopup : public BattleResultScreen {
  ENG_COMPONENT(ResultPvpPopup)

 public:
  eng::Handle<eng::GameObject> mWinUserInfo, mLoseUserInfo, mOjWin, mOjLose, m_RewardCoin;
  eng::Handle<eng::Image> m_Img_Box;
  std::vector<eng::SpritePtr> m_SprBoxs;
  int rewardKind = -1;  // the box drawn by the win; -1 when the coins were paid

  static constexpr int kBoxSeconds[3] = {3600, 10800, 36000};

  void OnEnable() override;
  void Update() override;
  // The key goes on to the HUD, which offers the give-up.
  bool backkey() override { return false; }
  void BUTTON_UP_EVENT(const std::string& name) override;
  // The recording step; returns the box kind drawn (-1: the coins were paid, or a loss).
  static int Record(bool win);
};
