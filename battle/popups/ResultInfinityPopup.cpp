/*
 * Settles an infinity run when the popup is enabled, then shows the outcome. OnEnable pays coins
 * for the score, updates the stored best, reports and posts the score, and only then fills the
 * texts. Since the payment sits in OnEnable, each enabling pays once more. Update keeps the
 * balances current and handles the video reward.
 */
#include "battle/popups/ResultInfinityPopup.h"

#include "battle/BattleAds.h"
#include "battle/Game.h"
#include "battle/GameLinks.h"
#include "core/CoreOnlineLink.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "engine/platform/GameServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The limits are exclusive and tested from the top down: a score of 1000 gives 10 coins, 1001
// gives 20 and 100001 gives 100.
int ResultInfinityPopup::CoinsForScore(int score) {
  if (score > 100000) return 100;
  if (score > 10000) return 50;
  if (score > 3000) return 30;
  if (score > 1000) return 20;
  return 10;
}

void ResultInfinityPopup::OnEnable() {
  BattleAds::HideBanner();
  PlayAnimation("Result_Infinity");
  ShowTitle(mSprClearTitles);
  if (eng::Image* t = mImgScoreTitle.get()) {
    int i = LanguagePicture();
    if (i < static_cast<int>(mSprScoreTitles.size()) && mSprScoreTitles[i]) t->set_sprite(mSprScoreTitles[i]);
  }
  if (clearClip) SoundManager::PlayEffect(clearClip, 1, false);

  PlayerInfo* pi = PlayerInfo::Instance();
  Game* g = Game::Instance();
  int score = g ? g->GetMyInfinityScore() : 0;
  earnedCoins = CoinsForScore(score);
  pi->AddCoin(earnedCoins);
  std::string meta = Game::ScoreMeta();
  auto& backend = GameLinks::Backend();
  // The backend's score replaces the stored best before the comparison, so a new best is measured
  // against it: with 4000 there, a run of 5000 is stored and marked.
  pi->set_HighScoreInfinity(backend.myScore ? backend.myScore("InfinityRank") : 0);
  newBest = false;
  if (pi->HighScoreInfinity() < score) {
    pi->set_HighScoreInfinity(score);
    pi->set_MetaScoreInfinity(meta);
    newBest = true;
    pi->SaveProgress();
  }
  // This record is kept apart from HighScoreInfinity, so the platform leaderboard gets a report
  // only when the run beats the last value stored here.
  if (pi->Leader_Infinity_HighScore() < score) {
    pi->set_Leader_Infinity_HighScore(score);
    eng::GameServices::Get().ReportScore("LB_INFINITY", score);
  }
  // Needed even without a new best, because the coins and perhaps the leaderboard record have
  // changed.
  pi->SaveProgress();
  auto& link = CoreOnlineLink::Get();
  // Each run is posted, not just a new best, provided the cloud function is linked.
  if (link.callCloudFunction)
    link.callCloudFunction("PostToInfinityLeaderboard", {std::to_string(score), meta}, false, [](auto*, auto*) {});

  SetText(mTextAddCoin, std::to_string(earnedCoins));
  SetText(mTextBestScore, std::to_string(newBest ? score : pi->HighScoreInfinity()));
  if (eng::GameObject* m = _imgNewMark.get()) m->SetActive(newBest);
  SetText(mTextScore, std::to_string(score));
  ShowBalances();
}

void ResultInfinityPopup::Update() {
  // Refreshed in each frame, so a change made by PayVideoReward shows up in the next one.
  ShowBalances();
  PayVideoReward();
}

bool ResultInfinityPopup::backkey() {
  if (Game* g = Game::Instance()) g->GotoMain();
  return true;
}

void ResultInfinityPopup::BUTTON_UP_EVENT(const std::string& name) {
  if (name == "ButtonVideo") {
    GameManager::Instance()->VideoRewardIndex = 0;
    BattleAds::ShowRewardedVideo();
  } else if (name == "ButtonMenu") {
    if (Game* g = Game::Instance()) g->GotoMain();
  } else if (name == "ButtonRetry") {
    GameManager* gm = GameManager::Instance();
    // Mode and target scene are written before changeScene, so both are in place when the Loading
    // scene starts.
    gm->gameMode = GameManager::GameMode::Infinity;
    gm->NextSceneName = "Infinity";
    UIManager::Instance()->changeScene("Loading");
  }
}
