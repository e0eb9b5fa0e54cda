/*
 * Shows how a stage ended and offers the ways on. OnEnable takes the outcome from the Game: a
 * clear goes through RecordClear before its part of the layout is shown, while a fail just
 * switches the layout. Update then keeps the box hint and ruby text current and handles the video
 * reward. The back key and the leaving buttons close the popup first and then hand over to the
 * Game.
 */
#include "battle/popups/ResultStagePopup.h"

#include "battle/BattleAds.h"
#include "battle/Game.h"
#include "core/CoreOnlineLink.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "engine/platform/GameServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ResultStagePopup::RecordClear(int stage) {
  PlayerInfo* pi = PlayerInfo::Instance();
  auto& link = CoreOnlineLink::Get();
  if (link.logEvent) link.logEvent("StageResult", "StageSuccess", std::to_string(stage));
  int total = Game::TotalScore();
  std::string meta = Game::ScoreMeta();
  if (link.callCloudFunction)
    link.callCloudFunction("PostToTotalLeaderboard", {std::to_string(total), meta}, false, [](auto*, auto*) {});
  pi->set_HighScoreTotal(total);
  pi->set_MetaScoreTotal(meta);
  int stars = 0;
  // Negative entries count as no stars, so grades of 3, 2 and -1 add up to 5 instead of 4.
  for (int s : pi->ClearGradle()) stars += std::max(s, 0);
  auto& gs = eng::GameServices::Get();
  // Stage achievements need the exact stage number, unlike the star ones below, which unlock at
  // each threshold reached: 120 stars ask for 3, 50 and 100.
  for (int s : {1, 10, 50, 100, 300, 500})
    if (stage == s) gs.UnlockAchievement("ACH_STAGE_" + std::to_string(s));
  for (int s : {3, 50, 100, 300, 500, 800, 1000, 1200, 1500})
    if (stars >= s) gs.UnlockAchievement("ACH_STAR_" + std::to_string(s));
  gs.ReportScore("LB_STAGE_STARS", stars);
  gs.ReportScore("LB_CLEAR_LEVEL", pi->ClearLevel());
  // Limits the event to the front of the player's progress: with a ClearLevel of 11, stage 10
  // passes and a replay of stage 9 does not.
  if (stage >= pi->ClearLevel() - 1 && link.logEvent) {
    bool named =
        (stage >= 1 && stage <= 10) || stage == 20 || stage == 30 || stage == 50 || stage == 75 || stage == 100;
    if (named) link.logEvent("Stage" + std::to_string(stage), "FirstClear", "1");
  }
}

void ResultStagePopup::OnEnable() {
  Game* g = Game::Instance();
  GameManager* gm = GameManager::Instance();
  BattleAds::HideBanner();
  SetText(mTextAddCoin, std::to_string(g ? g->AddCoin : 0));
  SetText(mTextStageIndex, std::to_string(gm->stageLevel));
  ShowBalances();
  reflashVideoFont();
  // A missing Game falls into the fail branch, where the next-stage button is hidden as well.
  if (g && g->isGameClear) {
    RecordClear(gm->stageLevel);
    if (eng::GameObject* t = m_Tutorial.get()) t->SetActive(g->isTutorial);
    // Stage 999 still leads on to 1000, and from 1000 on the button is hidden.
    if (eng::GameObject* n = m_BtnNextStage.get()) n->SetActive(gm->stageLevel <= 999);
    ShowTitle(mSprClearTitles);
    if (eng::GameObject* c = mClear.get()) c->SetActive(true);
    if (eng::GameObject* f = mFailed.get()) f->SetActive(false);
    PlayAnimation("Rustlt_Stage_Clear");
    // The remaining HP picks the star animation, clamped to the range 0 to 3, so 5 HP plays
    // Result_Stage_Star3. This second call leaves its own name in lastAnimation.
    PlayAnimation("Result_Stage_Star" + std::to_string(std::clamp(g->GetMyPlayerHp(), 0, 3)));
  } else {
    ShowTitle(mSprFailTitles);
    // After a fail the next stage is offered only if the Game has a valid one, numbered from 1.
    if (eng::GameObject* n = m_BtnNextStage.get()) n->SetActive(g && g->nextStageLevel >= 1);
    PlayAnimation("Rustlt_Stage_Fail");
    if (eng::GameObject* c = mClear.get()) c->SetActive(false);
    if (eng::GameObject* f = mFailed.get()) f->SetActive(true);
  }
  if (clearClip) SoundManager::PlayEffect(clearClip, 1, false);
}

void ResultStagePopup::reflashVideoFont() {
  eng::Image* img = mImgVideoReward.get();
  if (!img || mSprVideoRewards.empty()) return;
  const std::string& l = GameManager::Instance()->myLanguage();
  // The last picture is the fallback, and the loop bound keeps it out of the language match. With
  // 16 pictures "ja" gives index 1 and an unlisted code gives 15. With a shorter list, only the
  // codes before its last entry are matched.
  size_t idx = mSprVideoRewards.size() - 1;
  for (size_t i = 0; i < 15 && i + 1 < mSprVideoRewards.size(); ++i)
    if (l == kVideoLanguages[i]) idx = i;
  if (mSprVideoRewards[idx]) img->set_sprite(mSprVideoRewards[idx]);
}

void ResultStagePopup::PlayStarSound() {
  if (starClip) SoundManager::PlayEffect(starClip, 1, false);
}

void ResultStagePopup::Update() {
  PlayerInfo* pi = PlayerInfo::Instance();
  // Checked in each frame, so the hint follows the star count while the popup is open.
  if (eng::GameObject* b = mOpenBox.get())
    b->SetActive(pi->StageStar() >= GameManager::Instance()->StageRewardBoxTable());
  PayVideoReward();
  // Written after PayVideoReward, so rubies paid in this frame are already in the text.
  SetText(mTextRuby, std::to_string(pi->Ruby()));
}

bool ResultStagePopup::backkey() {
  close();
  if (Game* g = Game::Instance()) g->GotoMain();
  return true;
}

void ResultStagePopup::BUTTON_UP_EVENT(const std::string& name) {
  Game* g = Game::Instance();
  if (name == "ButtonVideo") {
    GameManager::Instance()->VideoRewardIndex = 0;
    BattleAds::ShowRewardedVideo();
  } else if (name == "ButtonMenu") {
    close();
    if (g) g->GotoMain();
  } else if (name == "ButtonRetry") {
    close();
    if (g) g->GotoRetry();
  } else if (name == "ButtonNext") {
    close();
    if (g) g->GotoNextStage();
  }
}
