#pragma once
#include "battle/popups/BattleResultScreen.h"

// The infinity result: coins by score, the best score with its new-best mark, and the score
// posted to the backend's leaderboard.
class ResultInfinityPopup : public BattleResultScreen {
  ENG_COMPONENT(ResultInfinityPopup)

 public:
  eng::Handle<eng::Text> mTextAddCoin, mTextBestScore, mTextScore;
  eng::Handle<eng::GameObject> _imgNewMark;
  std::vector<eng::SpritePtr> mSprScoreTitles;
  eng::Handle<eng::Image> mImgScoreTitle;
  int earnedCoins = 0;
  bool newBest = false;

  static int CoinsForScore(int score);

  void OnEnable() override;
  void Update() override;
  bool backkey() override;
  void BUTTON_UP_EVENT(const std::string& name) override;
};
