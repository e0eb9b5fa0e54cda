/*
 * Plays the stage flow end to end with the engine stepped by hand. The battle tests set the stored
 * profile first, enter through StartStage, then press buttons by object path and run frames until
 * a popup or scene appears. Results are read back from the profile, the Game object, the popups
 * and the calls recorded by the fixture. Preferences and singletons are reached globally, so a
 * test writes the values it depends on before the stage starts. Frame limits such as 60 * 600
 * count 60 frames to a second.
 */
#include <gtest/gtest.h>

#include <functional>

#include "battle/Game.h"
#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Player.h"
#include "battle/popups/ContinuePopup.h"
#include "battle/popups/ResultStagePopup.h"
#include "core/Def.h"
#include "core/Initialize.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "core/VZ/ConstantData.h"
#include "engine/app/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "tests/battle/FlowTestFixture.h"
#include "tests/battle/LessonDriver.h"
#include "turrets/TurretBase.h"

namespace flowtest {

namespace {
// Plays like an eager player: summons whenever the button takes it and merges equal pairs.
void PlayFrame(const std::function<bool(const std::string&)>& press, Game* g) {
  // The result is ignored: a refused press costs nothing, and the frame goes on to look for a
  // merge.
  press("UI/HUD/StageUi/ButtonRandom");
  Board* b = g->mMyBoard.get();
  // Read after the press, because a summoned turret is on the board at once and may already
  // complete a pair.
  auto turrets = b->GetTurrets();
  // Starting j at i + 1 tries a pair once and never a turret with itself. With equal turrets at 0,
  // 1 and 2, the pair 0 and 1 is taken.
  for (size_t i = 0; i < turrets.size(); ++i)
    for (size_t j = i + 1; j < turrets.size(); ++j)
      if (turrets[i]->ID == turrets[j]->ID && turrets[i]->mergeLevel == turrets[j]->mergeLevel &&
          turrets[i]->mergeLevel < 10) {
        // One merge per call: the list was taken before this merge, so the function leaves rather
        // than go on with entries that may be out of date.
        g->mMyPlayer->TouchEnd(turrets[i]->GetTileIndex(), turrets[j]->GetTileIndex());
        return;
      }
}
}  // namespace

class FlowStage : public FlowTest {};

TEST_F(FlowStage, SummonFromTheHudPaysItsPriceAndPlacesATurret) {
  PlayerInfo::Instance()->SetTutorialState(2);
  Game* g = StartStage(2);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->mMyPlayer->isPlaying());
  EXPECT_EQ(g->mMyPlayer->sp(), 300);
  ASSERT_TRUE(Press("UI/HUD/StageUi/ButtonRandom"));
  EXPECT_EQ(g->mMyBoard->GetTurrets().size(), 1u);
  // The turret is checked straight after the press, but the price and its HUD text only after two
  // frames have run.
  eng::Engine::Get().RunFrames(2);
  // The first summon costs 10: 300 - 10 = 290.
  EXPECT_EQ(g->mMyPlayer->sp(), 290);
  EXPECT_EQ(Find("UI/HUD/StageUi/SpBox/TextSp")->GetComponent<eng::Text>()->text(), "290");
}

TEST_F(FlowStage, AClearedStagePaysStarsAndCoinsSavesThemAndOpensTheResult) {
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->SetTutorialState(2);
  // Coins and stars are noted before the battle, so the checks below measure what this stage adds,
  // whatever the profile held.
  int coins = pi->Coin();
  int stars = pi->StageStar();
  // 1 is the value the review button stores, so this run starts as if the request had been
  // answered.
  eng::PlayerPrefs::SetInt("QK_Review", 1);
  Game* g = StartStage(2);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(Press("UI/HUD/StageUi/ButtonFast"));
  // The condition is also the player: when RunUntil evaluates it, it makes a move and then looks
  // for an end popup. Stopping on either popup lets a lost battle end here instead of using up all
  // 36000 frames.
  bool shown = eng::Engine::Get().RunUntil(
      [&] {
        // The battle is looked up again on each call, and moves are made only while the side
        // plays, not before it starts or after it ends.
        if (Game* cur = Game::Instance(); cur && cur->mMyPlayer && cur->mMyPlayer->isPlaying())
          PlayFrame([this](const std::string& p) { return Press(p); }, cur);
        return PopupShown("ResultStagePopup") || PopupShown("ContinuePopup");
      },
      60 * 600);
  ASSERT_TRUE(shown);
  ASSERT_TRUE(PopupShown("ResultStagePopup")) << "the eager player lost stage 2";
  g = Game::Instance();
  int lives = g->GetMyPlayerHp();
  ASSERT_GE(lives, 1);
  EXPECT_TRUE(g->isGameClear);
  // Grades are indexed from zero, so stage 2 is entry 1. The lives left are the stars earned.
  EXPECT_EQ(pi->ClearGradle()[1], lives);
  EXPECT_EQ(pi->StageStar(), stars + lives);
  // Three lives pay 30, two pay 10 and one pays 5. The check for at least one life above keeps a
  // zero from falling into the last case.
  int expected = lives == 3 ? 30 : lives == 2 ? 10 : 5;
  EXPECT_EQ(pi->Coin(), coins + expected);
  EXPECT_EQ(g->AddCoin, expected);
  // ClearLevel names the highest open stage, so clearing stage 2 must leave it at 3 or more.
  EXPECT_GE(pi->ClearLevel(), 3);
  bool posted = false;
  // Searched by name only, since other cloud calls may be recorded before or after this one.
  for (auto& p : posted_) posted |= p.func == "PostToTotalLeaderboard";
  EXPECT_TRUE(posted);
  // Next stage leads through the loading scene into stage 3.
  ASSERT_TRUE(Press("UI/UIPopup/ResultStagePopup/Panel/ButtonNext"));
  ASSERT_TRUE(RunUntilScene("Loading", 10));
  ASSERT_TRUE(RunUntilScene("Game", 400));
  EXPECT_EQ(GameManager::Instance()->stageLevel, 3);
}

TEST_F(FlowStage, ADefeatOffersTheContinueAndItsCountdownLeadsToTheResult) {
  PlayerInfo::Instance()->SetTutorialState(2);
  PlayerInfo::Instance()->set_ClearLevel(2);  // stage 3 is not open yet
  Game* g = StartStage(2);
  ASSERT_NE(g, nullptr);
  // Nothing is summoned, so the side loses by itself within the limit of 54000 frames.
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return PopupShown("ContinuePopup"); }, 60 * 900));
  EXPECT_TRUE(g->mMyPlayer->isDeath());
  auto* c = Popup("ContinuePopup")->GetComponent<ContinuePopup>();
  EXPECT_EQ(c->GetWatchVideoValue(), 0);
  EXPECT_EQ(c->GetUseRubValue(), 200);
  // No button is pressed here; the popup's own countdown has to bring the result within 600
  // frames.
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return PopupShown("ResultStagePopup"); }, 60 * 10));
  EXPECT_FALSE(PopupShown("ContinuePopup"));
  EXPECT_EQ(Popup("ResultStagePopup")->GetComponent<ResultStagePopup>()->lastAnimation, "Rustlt_Stage_Fail");
  // No next stage is open, so the failed result offers no Next (it never leads to stage 0).
  EXPECT_FALSE(Find("UI/UIPopup/ResultStagePopup/Panel/ButtonNext")->activeInHierarchy());
  // 0 means that there is no next stage. GotoNextStage is then called directly, past the hidden
  // button, and must leave the stage at 2.
  EXPECT_EQ(g->nextStageLevel, 0);
  g->GotoNextStage();
  EXPECT_EQ(GameManager::Instance()->stageLevel, 2);
  ASSERT_TRUE(Press("UI/UIPopup/ResultStagePopup/Panel/ButtonMenu"));
  ASSERT_TRUE(RunUntilScene("Main", 400));
}

TEST_F(FlowStage, NextAfterADefeatOpensTheNextStageWhenItIsAlreadyOpen) {
  PlayerInfo::Instance()->SetTutorialState(2);
  // Stage 3 is already open at level 5, so even a lost stage 2 offers it as the next one.
  PlayerInfo::Instance()->set_ClearLevel(5);
  Game* g = StartStage(2);
  ASSERT_NE(g, nullptr);
  // The limit covers both waits: 900 seconds for the defeat and 20 more for the unanswered
  // continue popup to run out.
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return PopupShown("ResultStagePopup"); }, 60 * 920));
  EXPECT_FALSE(g->isGameClear);
  EXPECT_EQ(g->nextStageLevel, 3);
  ASSERT_TRUE(Press("UI/UIPopup/ResultStagePopup/Panel/ButtonNext"));
  ASSERT_TRUE(RunUntilScene("Loading", 10));
  ASSERT_TRUE(RunUntilScene("Game", 400));
  EXPECT_EQ(GameManager::Instance()->stageLevel, 3);
}

TEST_F(FlowStage, ARubyContinueWith500SpBringsTheSideBackWithOneLifeAndRaisesThePrices) {
  PlayerInfo::Instance()->SetTutorialState(2);
  // The fixture's fake ruby service reads this balance when asked; it has to cover the first price
  // of 200.
  ruby_ = 1000;
  Game* g = StartStage(2);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return PopupShown("ContinuePopup"); }, 60 * 900));
  // Noted after the defeat, so that the 500 added by the continue is the only difference.
  int sp = g->mMyPlayer->sp();
  eng::Engine::Get().RunSeconds(1.2);  // the opening animation
  ASSERT_TRUE(Press("UI/UIPopup/ContinuePopup/Panel/ButtonContinueSP500"));
  EXPECT_FALSE(PopupShown("ContinuePopup"));
  EXPECT_EQ(g->mMyPlayer->hp(), 1);
  EXPECT_EQ(g->mMyPlayer->sp(), sp + 500);
  EXPECT_FALSE(g->mMyPlayer->isDeath());
  EXPECT_TRUE(g->mMyPlayer->isPlaying());
  auto* c = Popup("ContinuePopup")->GetComponent<ContinuePopup>();
  // Before a continue these values are 0 and 200, as the defeat test checks; one continue moves
  // them to 200 and 300.
  EXPECT_EQ(c->GetWatchVideoValue(), 200);
  EXPECT_EQ(c->GetUseRubValue(), 300);
}

TEST_F(FlowStage, TheTutorialStagePlaysItsLessonSeedAndLosingItRestartsTheStage) {
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->SetTutorialState(0);
  Game* g = StartStage(1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->seedUsed(), Def::TUTORIAL_SEED);
  // Entering the stage moves the tutorial state from 0 to 1, so the lesson has to be recognised
  // from the state before that change.
  EXPECT_EQ(pi->GetTutorialState(), 1);
  EXPECT_TRUE(Find("UI/Tutorial")->activeSelf());
  // Fast and pause do nothing on the tutorial stage.
  Press("UI/HUD/StageUi/ButtonFast");
  // Neither press result is checked, because what matters is that the speed and the pause flag
  // stay as they were.
  Press("UI/HUD/StageUi/ButtonPause");
  EXPECT_FLOAT_EQ(g->timeScale, 1);
  EXPECT_FALSE(g->isPause);
  // The lesson holds the battle until it is followed; then a player who does nothing more loses.
  ASSERT_EQ(lesson::PlayLesson([this](const std::string& p) { return Press(p); }), "");
  // The lesson's merged turret may hold the stage on its own; the side's last life goes here instead.
  g->mMyPlayer->SetDeath(true);
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return ActiveScene() == "Loading"; }, 60 * 900));
  EXPECT_EQ(GameManager::Instance()->NextSceneName, "Game");
  // The stage starts again with its lesson from the first step.
  ASSERT_TRUE(RunUntilScene("Game", 400));
  // Gives the new battle a few frames to set up its lesson before the script is read. From here
  // the battle is fetched again, since g came from the first one.
  eng::Engine::Get().RunFrames(5);
  ASSERT_NE(lesson::Script(), nullptr);
  EXPECT_EQ(lesson::Script()->Step_State, lesson::Step::Step1);
  EXPECT_TRUE(Game::Instance()->isCreateStop);
}

TEST_F(FlowStage, PauseStopsTheBattleAndItsContinueResumes) {
  PlayerInfo::Instance()->SetTutorialState(2);
  Game* g = StartStage(2);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(Press("UI/HUD/StageUi/ButtonPause"));
  EXPECT_TRUE(PopupShown("PausePopup"));
  // Taken after pausing: the engine keeps running frames for a second while the board's own clock
  // must stand still.
  float t = g->mMyBoard->GameTime;
  eng::Engine::Get().RunSeconds(1);
  EXPECT_FLOAT_EQ(g->mMyBoard->GameTime, t);
  ASSERT_TRUE(Press("UI/UIPopup/PausePopup/Panel/ButtonContinue"));
  eng::Engine::Get().RunSeconds(1);
  EXPECT_GT(g->mMyBoard->GameTime, t);
}

// The integers are stored preferences, the booleans are the answers of the service hooks, and
// scene is the name the routing must return.
struct RoutingCase {
  int firstOpen, agreed, inapp;
  bool korean, gdpr, more;
  const char* scene;
};

TEST_F(FlowStage, StartUpRoutingFollowsTheStoredFlags) {
  // Neighbouring cases differ in what decides the route. With 1, 1, 0 and more set the answer is
  // MoreScene; setting inapp to 1 or clearing more turns it into Loading.
  const RoutingCase cases[] = {
      {0, 0, 0, true, false, true, "AgreeScene"}, {0, 1, 0, true, false, true, "Loading"},
      {0, 0, 0, false, true, false, "GdprScene"}, {1, 1, 0, false, false, true, "MoreScene"},
      {1, 1, 1, false, false, true, "Loading"},   {1, 1, 0, false, false, false, "Loading"},
      {0, 0, 0, false, false, true, "Loading"},
  };
  for (const RoutingCase& c : cases) {
    eng::PlayerPrefs::SetInt("ZKX_FIRST_OPEN", c.firstOpen);
    eng::PlayerPrefs::SetInt("ZKX_AGREE_INFO", c.agreed);
    eng::PlayerPrefs::SetInt("InappComplete", c.inapp);
    auto& s = Initialize::services();
    // The hooks refer to the current case instead of copying it, so they are valid only while the
    // table exists.
    s.isKorLan = [&] { return c.korean; };
    s.gdprDue = [&] { return c.gdpr; };
    s.isMoreViewOk = [&] { return c.more; };
    eng::GameObject* boot = eng::GameObject::Create("Boot");
    EXPECT_EQ(boot->AddComponent<Initialize>()->VelstraSceneLoad(), c.scene) << c.firstOpen << c.agreed << c.inapp;
    eng::Destroy(boot);
    eng::Engine::Get().RunFrames(1);
  }
  // The services are global and their hooks point into this function's table, so they are cleared
  // before it goes away.
  Initialize::services() = {};
  eng::PlayerPrefs::SetInt("InappComplete", 0);
}

TEST_F(FlowStage, TheLoadingSceneRunsOneSecondBeforeTheBattleReplacesIt) {
  // Sets the same fields as StartStage, which cannot be used here because it runs straight through
  // the loading scene.
  GameManager* gm = GameManager::Instance();
  gm->gameMode = GameManager::GameMode::Stage;
  gm->stageLevel = 2;
  gm->NextSceneName = "Game";
  ASSERT_TRUE(LoadScene("Loading"));
  eng::Text* percent = Find("UI/Screen/Percent")->GetComponent<eng::Text>();
  EXPECT_EQ(percent->text(), "0");
  eng::Engine::Get().RunSeconds(0.5);
  int shown = std::stoi(percent->text());
  // Half of the one-second run should show about 50; the wide bounds allow for frame steps and
  // easing.
  EXPECT_GT(shown, 30);
  EXPECT_LE(shown, 100);
  EXPECT_EQ(ActiveScene(), "Loading");
  ASSERT_TRUE(RunUntilScene("Game", 60));
}

TEST_F(FlowStage, TheReviewRequestHoldsTheBattleAndOpensTheGamesOwnStorePage) {
  PlayerInfo::Instance()->SetTutorialState(2);
  eng::PlayerPrefs::SetInt("QK_Review", 0);
  ASSERT_NE(StartStage(2), nullptr);
  // Opened directly, so the test does not have to play a battle until the request appears.
  UIManager::Instance()->showPopup("ReviewPopup", 0, false);
  eng::Engine::Get().RunFrames(2);
  ASSERT_TRUE(PopupShown("ReviewPopup"));
  EXPECT_EQ(eng::Time::timeScale(), 0) << "the battle stands still behind it";
  ASSERT_TRUE(Press("UI/UIPopup/ReviewPopup/Panel/ButtonReview"));
  eng::Engine::Get().RunFrames(2);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("QK_Review"), 1);
  // The address is a setting over the game's package name, never a fixed one.
  EXPECT_EQ(eng::Application::lastOpenedURL(), VZ::ConstantData::StorePageOf(VZ::ConstantData::PACKAGE_NAME()));
  // Checks the address itself as well: the comparison above would still hold if StorePageOf
  // ignored the package name.
  EXPECT_NE(eng::Application::lastOpenedURL().find(VZ::ConstantData::PACKAGE_NAME()), std::string::npos);
  EXPECT_TRUE(PopupShown("ResultStagePopup"));
  EXPECT_FALSE(PopupShown("ReviewPopup"));
  EXPECT_EQ(eng::Time::timeScale(), 1);
}

}  // namespace flowtest
