#pragma once
#include "battle/popups/BattleResultScreen.h"

// The stage result: the coins of the clear, stars, the star-box hint, the 30-ruby video, and the
// ways on (lobby, retry, next stage). On a clear it records the scores first.
class ResultStagePopup : public BattleResultScreen {
  ENG_COMPONENT(ResultStagePopup)

 public:
  eng::Handle<eng::Text> mTextAddCoin, mTextStageIndex;
  eng::Handle<eng::GameObject> m_Tutorial, m_BtnNextStage, mClear, mFailed, mOpenBox;
  eng::Handle<eng::Image> mImgVideoReward;
  std::vector<eng::SpritePtr> mSprVideoRewards;  // by language code, in kVideoLanguages order, English last
  eng::AudioClipPtr starClip;

  static constexpr const char* kVideoLanguages[15] = {"ko", "ja", "zhs", "zht", "de", "it", "es", "fr",
                                                      "id", "pt", "vi",  "tr",  "th", "ru", "hi"};

  void OnEnable() override;
  void Update() override;
  bool backkey() override;
  void BUTTON_UP_EVENT(const std::string& name) override;
  void reflashVideoFont();
  void PlayStarSound();
  // The recording step of a clear: analytics, total score, achievements and leaderboards.
  static void RecordClear(int stage);
};
