// A new player's first run in the whole game, headless on td's own start-up: the first-run gates
// (agreement, consent) by stored flags, country, language and answer; the sign-in; stage 1's lesson
// played through; a loss that restarts it; and the lobby at the end.
#include <functional>

#include "battle/Game.h"
#include "battle/board/Board.h"
#include "battle/board/BoardTurret.h"
#include "battle/board/Player.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "engine/app/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shop/VZ/AgreeScene.h"
#include "tests/battle/LessonDriver.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

// Takes the game from its boot through the agreement and consent scenes to the login, and from
// there into stage 1 or the lobby. Scenes are awaited by name within a frame limit, and a closed
// game is recognised by the engine's quit request. The lesson is played by a shared driver that
// presses through this fixture, after which EagerFrame plays the stage one frame at a time. The
// gate tests compare the scene reached with the flags left in the preferences, which also carry a
// choice over to the next start.
class FirstRun : public LobbyTest {
 protected:
  // The returned function keeps a pointer to the fixture, so it may be used only while the test
  // runs. It reports whether the press went through, as Press does.
  lesson::Press Presser() {
    return [this](const std::string& p) { return Press(p); };
  }
  bool Quit() const { return eng::Engine::Get().quitRequested(); }
  // Ticks both agreements and starts.
  bool Agree() { return Press("UI/Screen/Use/Box") && Press("UI/Screen/Info/Box") && Press("UI/Screen/ButtonStart"); }
  // Plays like an eager player after the lesson: summons whenever it can and merges equal pairs.
  void EagerFrame() {
    Game* g = Game::Instance();
    // Does nothing until the battle has a player who is playing, so it can be called on each frame
    // from loading to the result.
    if (!g || !g->mMyPlayer || !g->mMyPlayer->isPlaying()) return;
    // The result is ignored, since a summon that is not possible yet is simply tried again on the
    // next frame.
    Press("UI/HUD/StageUi/ButtonRandom");
    auto turrets = g->mMyBoard->GetTurrets();
    // Looks for the first two turrets with the same ID and merge level. Pairs at level 10 or above
    // are passed over.
    for (size_t i = 0; i < turrets.size(); ++i)
      for (size_t j = i + 1; j < turrets.size(); ++j)
        if (turrets[i]->ID == turrets[j]->ID && turrets[i]->mergeLevel == turrets[j]->mergeLevel &&
            turrets[i]->mergeLevel < 10) {
          // One merge is made per frame. It changes the board, so the list fetched above no longer
          // matches and the search starts afresh on the next frame.
          g->mMyPlayer->TouchEnd(turrets[i]->GetTileIndex(), turrets[j]->GetTileIndex());
          return;
        }
  }
};

TEST_F(FirstRun, ANewPlayerFollowsTheLessonClearsStageOneAndReachesTheLobby) {
  ASSERT_TRUE(StartGame({"--lang", "en"}));
  ASSERT_TRUE(ReachLogin());
  ASSERT_TRUE(SignInAs("Rookie"));
  ASSERT_TRUE(RunUntilScene("Game", 900)) << "a new player goes straight into stage 1";
  ASSERT_EQ(GameManager::Instance()->stageLevel, 1);
  ASSERT_TRUE(RunUntil(
      [] { return Game::Instance() && Game::Instance()->mMyPlayer && Game::Instance()->mMyPlayer->isPlaying(); }, 600));
  ASSERT_EQ(lesson::PlayLesson(Presser()), "");
  // The condition does the playing as well: each check plays one frame and then looks for the
  // result. The limit of 54000 frames is 15 minutes of play at 60 a second.
  bool result = RunUntil(
      [&] {
        EagerFrame();
        return PopupShown("ResultStagePopup");
      },
      60 * 900);
  ASSERT_TRUE(result) << "the eager player did not finish stage 1";
  ASSERT_TRUE(Game::Instance()->isGameClear) << "the eager player lost stage 1";
  RunFrames(90);
  ASSERT_TRUE(Press("UI/UIPopup/ResultStagePopup/Panel/ButtonMenu"));
  ASSERT_TRUE(RunUntilScene("Main", 900));
  // Clearing stage 1 moves the stored level on to at least 2, so a later sign-in no longer counts
  // as a first run.
  EXPECT_GE(PlayerInfo::Instance()->ClearLevel(), 2);
}

TEST_F(FirstRun, LosingTheLessonStageStartsItAgainFromTheFirstStep) {
  ASSERT_TRUE(StartGame({"--lang", "en"}));
  ASSERT_TRUE(ReachLogin());
  ASSERT_TRUE(SignInAs("Loser"));
  ASSERT_TRUE(RunUntilScene("Game", 900));
  ASSERT_TRUE(RunUntil(
      [] { return Game::Instance() && Game::Instance()->mMyPlayer && Game::Instance()->mMyPlayer->isPlaying(); }, 600));
  ASSERT_EQ(lesson::PlayLesson(Presser()), "");
  // The side's last life goes after the lesson; the tutorial stage offers no continue.
  Game::Instance()->mMyPlayer->SetDeath(true);
  // Nobody summons during this wait. The Loading scene is caught in passing because it shows that
  // the stage is being started again and not merely continued.
  ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Loading"; }, 60 * 900));
  EXPECT_FALSE(PopupShown("ContinuePopup"));
  ASSERT_TRUE(RunUntilScene("Game", 900));
  EXPECT_EQ(GameManager::Instance()->stageLevel, 1);
  ASSERT_TRUE(RunUntil(
      [] { return Game::Instance() && Game::Instance()->mMyPlayer && Game::Instance()->mMyPlayer->isPlaying(); }, 600));
  ASSERT_NE(lesson::Script(), nullptr);
  // Checked before the driver runs, since playing the lesson would move the step on.
  EXPECT_EQ(lesson::Script()->Step_State, lesson::Step::Step1);
  EXPECT_EQ(lesson::PlayLesson(Presser()), "") << "the restarted lesson plays through again";
}

// One first start: what was stored before, the device's language and network country, and the answer.
struct Gate {
  const char* name;
  // Preferences written before the start, as an earlier run would have left them. An empty map is
  // a fresh install.
  std::map<std::string, int> stored;
  const char* lang;
  const char* country;  // null: the locale's
  const char* first;    // the first scene after the boot
  enum Answer { Agree, Decline, Back, None } answer;
  const char* then;  // the scene the answer leads to ("" when the game closes)
};

TEST_F(FirstRun, TheFirstRunGatesFollowFlagsCountryLanguageAndAnswer) {
  // Korean brings up the agreement, and a German or French country brings up the consent. Where
  // both apply the agreement comes first. Without a country argument it is taken from the locale,
  // so de_DE asks for consent and en_US does not. A stored answer skips its gate.
  const Gate gates[] = {
      {"korean first run", {}, "ko", nullptr, "AgreeScene", Gate::Agree, "Login"},
      {"korean, agreed before", {{"ZKX_AGREE_INFO", 1}}, "ko", nullptr, "Login", Gate::None, "Login"},
      {"korean back key", {}, "ko", nullptr, "AgreeScene", Gate::Back, ""},
      {"korean on a German network", {}, "ko", "DE", "AgreeScene", Gate::Agree, "GdprScene"},
      {"german phone agrees", {}, "de_DE", nullptr, "GdprScene", Gate::Agree, "Login"},
      {"german phone declines", {}, "de_DE", nullptr, "GdprScene", Gate::Decline, ""},
      {"german phone back key", {}, "de_DE", nullptr, "GdprScene", Gate::Back, ""},
      {"french network, consented before",
       {{"GDPR_CHECK_ON", 0}, {"GDPR_AGREE", 1}},
       "en",
       "fr",
       "Login",
       Gate::None,
       "Login"},
      {"american phone", {}, "en_US", nullptr, "Login", Gate::None, "Login"},
  };
  for (const Gate& c : gates) {
    SCOPED_TRACE(c.name);
    StopGame();
    // Each row needs a fresh install. The folder is emptied after the previous game has stopped,
    // so that nothing it saved on closing reaches the next row.
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    presetPrefs_ = c.stored;
    std::vector<std::string> args = {"--lang", c.lang};
    if (c.country) args.insert(args.end(), {"--country", c.country});
    ASSERT_TRUE(StartGame(args));
    // The frame limit is the same for all rows, and the scene actually reached is printed when a
    // row fails.
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == c.first; }, 600)) << "reached " << ActiveScene();
    RunFrames(3);
    if (c.first == std::string("AgreeScene")) {
      EXPECT_FALSE(Press("UI/Screen/ButtonStart")) << "the start button waits for both ticks";
      // Two seconds without a tick, twice as long as the wait of the polled controller tested at
      // the end.
      RunFrames(120);
      EXPECT_EQ(ActiveScene(), "AgreeScene") << "the agreement never moves on by itself";
    }
    switch (c.answer) {
      case Gate::Agree:
        if (c.first == std::string("AgreeScene")) {
          ASSERT_TRUE(Agree());
        } else {
          ASSERT_TRUE(Press("UI/Screen/ButtonAgree"));
        }
        break;
      case Gate::Decline:
        ASSERT_TRUE(Press("UI/Screen/ButtonDisagree"));
        break;
      case Gate::Back:
        UIManager::Instance()->OnBackKey();
        break;
      case Gate::None:
        break;
    }
    // An answer that closes the game leads to no scene, so the row ends with the quit request and
    // the next row stops the game.
    if (*c.then == '\0') {
      EXPECT_TRUE(Quit());
      continue;
    }
    EXPECT_FALSE(Quit());
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == c.then; }, 900)) << "reached " << ActiveScene();
    if (c.answer == Gate::Agree && c.first == std::string("AgreeScene")) {
      EXPECT_EQ(eng::PlayerPrefs::GetInt("ZKX_AGREE_INFO"), 1);
    }
    if (c.answer == Gate::Agree && c.first == std::string("GdprScene")) {
      EXPECT_EQ(eng::PlayerPrefs::GetInt("GDPR_AGREE"), 1);
      // The default of 1 makes a missing key fail here, so the 0 must really have been stored.
      EXPECT_EQ(eng::PlayerPrefs::GetInt("GDPR_CHECK_ON", 1), 0);
    }
  }
}

// Two starts share one data folder. The first withdraws the consent, and the second must ask for
// it again without asking for the agreement or losing progress.
TEST_F(FirstRun, AnAgreementIsRememberedAndADeclinedConsentAsksAgainWithTheRecordKept) {
  ASSERT_TRUE(StartGame({"--lang", "ko", "--country", "DE"}));
  ASSERT_TRUE(RunUntilScene("AgreeScene", 600));
  RunFrames(3);
  ASSERT_TRUE(Agree());
  ASSERT_TRUE(RunUntilScene("GdprScene", 600));
  RunFrames(3);
  ASSERT_TRUE(Press("UI/Screen/ButtonAgree"));
  ASSERT_TRUE(ReachLogin());
  ASSERT_TRUE(SignInAs("Stayer"));
  // A new player may land in the battle. The test then stores progress and changes to the lobby
  // itself, without playing the stage.
  ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game" || ActiveScene() == "Main"; }, 900));
  PlayerInfo::Instance()->SetTutorialState(3);
  // A level that no fresh profile would have, so that finding it after the restart proves the old
  // record was loaded.
  PlayerInfo::Instance()->set_ClearLevel(12);
  ASSERT_TRUE(PlayerInfo::Instance()->SaveProgress());
  UIManager::Instance()->changeScene("Main");
  ASSERT_TRUE(RunUntilScene("Main", 600));
  RunFrames(30);

  // The options menu's consent popup: a withdrawal asks once more, then closes the game.
  UIManager::Instance()->showPopup("GdprPopup", 0, false);
  RunFrames(2);
  ASSERT_TRUE(Active("UI/UIPopup/GdprPopup/Panel/First"));
  EXPECT_FALSE(Active("UI/UIPopup/GdprPopup/Panel/Second"));
  ASSERT_TRUE(Press("UI/UIPopup/GdprPopup/Panel/First/ButtonNext"));
  ASSERT_TRUE(Active("UI/UIPopup/GdprPopup/Panel/Second"));
  ASSERT_TRUE(Press("UI/UIPopup/GdprPopup/Panel/Second/ButtonDisagree"));
  EXPECT_TRUE(Quit());
  StopGame();

  // The next start: the agreement is remembered, consent is asked again, and the record is all there.
  ASSERT_TRUE(StartGame({"--lang", "ko", "--country", "DE"}));
  // Waits for either gate, so that a forgotten agreement is reported as the wrong scene and not as
  // a wait that ran out.
  ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "GdprScene" || ActiveScene() == "AgreeScene"; }, 600));
  EXPECT_EQ(ActiveScene(), "GdprScene");
  // Each default is the opposite of the expected value, so a key that was never written fails the
  // check.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("GDPR_CHECK_ON", 0), 1);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("GDPR_AGREE", 1), 0);
  RunFrames(3);
  ASSERT_TRUE(Press("UI/Screen/ButtonAgree"));
  ASSERT_TRUE(RunUntilScene("Main", 1200)) << "a returning player signs in by itself";
  EXPECT_EQ(PlayerInfo::Instance()->ClearLevel(), 12);
}

// The polled agreement controller: it leads on about a second after the second tick, and an untick
// within that second holds it back.
TEST_F(FirstRun, ThePolledAgreementWaitsASecondAfterBothTicksAndAnUntickHoldsItBack) {
  ASSERT_TRUE(StartGame({"--lang", "ko"}));
  ASSERT_TRUE(RunUntilScene("AgreeScene", 600));
  // The controller is put on an object of its own in the running agreement scene, and its methods
  // are called directly in place of buttons.
  auto* a = eng::GameObject::Create("Polled")->AddComponent<VZ::AgreeScene>();
  a->agreeUse();
  a->agreeInfo();
  // Half a second with both ticks, then the untick. The 90 frames after it would be more than
  // enough if the wait were still running.
  RunFrames(30);
  a->agreeInfo();
  RunFrames(90);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("ZKX_AGREE_INFO", 0), 0);
  EXPECT_EQ(ActiveScene(), "AgreeScene");
  a->agreeInfo();
  // At 40 frames the wait is not over, which shows that it began anew: together with the earlier
  // 30 frames it would have passed 60. The next 40 frames take it past the second.
  RunFrames(40);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("ZKX_AGREE_INFO", 0), 0) << "not before the second has passed";
  RunFrames(40);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("ZKX_AGREE_INFO", 0), 1);
  EXPECT_TRUE(RunUntilScene("Login", 600));
}

}  // namespace
}  // namespace lobbytest
