// Stage 1's lesson, its help pages and the pause popup, in the battle scene the game loads.
#include <gtest/gtest.h>

#include <vector>

#include "battle/Game.h"
#include "battle/GameLinks.h"
#include "battle/board/Board.h"
#include "battle/board/BoardTurret.h"
#include "battle/board/Player.h"
#include "battle/board/Tile.h"
#include "battle/popups/PausePopup.h"
#include "battle/tutorial/TutorialInfoText.h"
#include "battle/tutorial/TutorialPopup.h"
#include "battle/tutorial/TutorialStep_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "core/XmlLocalization.h"
#include "engine/app/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/battle/FlowTestFixture.h"
#include "tests/battle/LessonDriver.h"

namespace flowtest {

using Step = TutorialStep_Script::TutorialStep;

// Records the codes the battle sends through GameLinks::Switch(). The help pages send 50 when they
// open and 49 when they close; the pause popup does the reverse, 49 on opening and 50 on
// continuing.
class Lesson : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    GameLinks::Switch().receive = [this](int code) { banner_.push_back(code); };
  }
  // The battle scene outlives the test: a popup it closes when the next test loads its scene must not reach
  // this fixture once it is gone.
  void TearDown() override {
    GameLinks::Switch().receive = nullptr;
    FlowTest::TearDown();
  }
  lesson::Press Presser() {
    return [this](const std::string& p) { return Press(p); };
  }
  // Codes in order of arrival. Tests compare the whole list or just the last entry.
  std::vector<int> banner_;
};

// Plays the lesson from the opening lock to the merge in one run, because each step starts from
// the state the one before it left. Tutorial state 0 with stage 1 brings the lesson up; the tests
// that want a plain battle use state 2 with stage 2.
TEST_F(Lesson, TheLessonLocksTheBattleThenWalksEveryStepToTheMerge) {
  PlayerInfo::Instance()->SetTutorialState(0);
  Game* g = StartStage(1);
  ASSERT_NE(g, nullptr);
  TutorialStep_Script* t = lesson::Script();
  ASSERT_NE(t, nullptr);
  // The first five seconds: nothing can be summoned, upgraded or dragged.
  EXPECT_TRUE(g->isCreateStop && g->isSpUpStop && g->isTouchMoveOff);
  // The result of the press is ignored on purpose: what counts is that no turret appears on the
  // board.
  Press("UI/HUD/StageUi/ButtonRandom");
  EXPECT_TRUE(g->mMyBoard->GetTurrets().empty());
  // The panel is due after five seconds, so a limit of six leaves one second to spare.
  ASSERT_TRUE(lesson::WaitPanel(1, 6));
  EXPECT_GT(t->time, 5);
  EXPECT_TRUE(g->isPause && g->isTutorial && g->isTutorialLayer);
  EXPECT_EQ(Find("UI/Tutorial/Layer1/SpBox") != nullptr, true) << "the SP counter is lifted above the cover";

  ASSERT_TRUE(Press("UI/Tutorial/Step1/Button_O_Step1"));
  EXPECT_EQ(t->Step_State, Step::Step2);
  EXPECT_TRUE(lesson::PanelShown(2));
  EXPECT_FALSE(lesson::PanelShown(1));
  // The lesson moves the button between parents, which changes its path. The pointer follows the
  // same object, so the check after the second press can ask where it ended up.
  eng::GameObject* summon = Find("UI/Tutorial/Layer2/ButtonRandom");
  ASSERT_NE(summon, nullptr);
  // The first press summons through the lesson; the second goes back to the battle's own handler.
  ASSERT_TRUE(Press("UI/Tutorial/Layer2/ButtonRandom"));
  EXPECT_EQ(g->mMyBoard->GetTurrets().size(), 1u);
  // cnt counts the presses taken inside step 2: 1 after the first, and back to 0 once the second
  // has moved the lesson on to step 3.
  EXPECT_EQ(t->cnt, 1);
  EXPECT_TRUE(g->isPause);
  ASSERT_TRUE(Press("UI/Tutorial/Layer2/ButtonRandom"));
  EXPECT_EQ(g->mMyBoard->GetTurrets().size(), 2u);
  EXPECT_EQ(t->cnt, 0);
  EXPECT_FALSE(g->isPause);
  EXPECT_EQ(t->Step_State, Step::Step3);
  EXPECT_EQ(summon->parent(), Find("UI/HUD/StageUi")) << "the summon button is home again";

  // Step 3's timer runs double: its panel comes after two and a half seconds, with exactly 100 SP.
  int sp = g->mMyPlayer->sp();
  ASSERT_TRUE(lesson::WaitPanel(3, 3.5));
  // At double pace the timer gains 5 in 2.5 s, so a value below 5.5 shows that the panel came as
  // soon as the count was reached.
  EXPECT_LT(t->time, 5.5f);
  // At least 100 and not exactly 100, since the battle runs during the wait and other SP may come
  // in on top.
  EXPECT_GE(g->mMyPlayer->sp(), sp + 100);
  // Taken with the panel up and the battle paused. From here the amount must not move, which a
  // second grant or a running battle would break.
  int spAtPanel = g->mMyPlayer->sp();
  eng::Engine::Get().RunSeconds(1);
  EXPECT_EQ(g->mMyPlayer->sp(), spAtPanel) << "the 100 SP come once, and the battle stands still";
  EXPECT_TRUE(g->isPause);

  ASSERT_TRUE(Press("UI/Tutorial/Step3/Button_O_Step3"));
  EXPECT_TRUE(lesson::PanelShown(4));
  ASSERT_TRUE(Press("UI/Tutorial/Step4/Button_O_Step4"));
  EXPECT_EQ(t->Step_State, Step::Step5);
  EXPECT_FALSE(g->isPause);
  EXPECT_TRUE(g->isSpUpStop) << "the upgrade waits for its panel";
  ASSERT_TRUE(lesson::WaitPanel(5, 6));
  EXPECT_FALSE(g->isSpUpStop);
  // The levels are indexed from 0, so index 2 belongs to ButtonSpUp3.
  int level = g->mMyPlayer->turretSpLevels()[2];
  ASSERT_TRUE(Press("UI/Tutorial/Layer5/ButtonSpUp3"));
  EXPECT_EQ(g->mMyPlayer->turretSpLevels()[2], level + 1) << "the battle's own handler upgraded slot 3";
  // Finding the button under StageUi shows that it left the lesson's layer, and index 0 pins its
  // place among its siblings, which decides the drawing order.
  EXPECT_EQ(Find("UI/HUD/StageUi")->Find("ButtonSpUp3")->GetSiblingIndex(), 0);
  EXPECT_EQ(t->Step_State, Step::Step6);
  EXPECT_TRUE(lesson::PanelShown(6));
  EXPECT_TRUE(g->isTouchMoveOff);

  ASSERT_TRUE(Press("UI/Tutorial/Step6/Button_O_Step6"));
  EXPECT_EQ(t->Step_State, Step::Step7);
  EXPECT_FALSE(g->isTouchMoveOff);
  // Both tiles must exist before they are used below; the pair may hold null.
  auto [a, b] = g->GetMergeTile();
  ASSERT_TRUE(a && b);
  // The fixed seed puts the lesson's two summons, the same turret, on the two tiles the hand shows.
  Tile* ta = a->GetComponent<Tile>();
  Tile* tb = b->GetComponent<Tile>();
  ASSERT_TRUE(ta && tb && ta->turret && tb->turret);
  EXPECT_EQ(ta->turret->ID, tb->turret->ID);
  // The first tile now hangs under the lesson's layer, as the SP counter and the buttons did in
  // the earlier steps.
  EXPECT_EQ(a->parent(), Find("UI/Tutorial/Layer7"));
  // The hand crosses from the first tile toward the second.
  eng::Engine::Get().RunFrames(10);
  eng::GameObject* hand = t->m_Tuto7Hand.get();
  ASSERT_NE(hand, nullptr);
  float x0 = a->transform().position().x, x1 = b->transform().position().x;
  float hx = hand->transform().position().x;
  // The product is zero or negative just when hx lies between the two, whichever tile is on the
  // left. With tiles at 100 and 200, a hand at 150 gives 50 * -50 = -2500, and one at 250 gives
  // 150 * 50 = 7500.
  EXPECT_TRUE((hx - x0) * (hx - x1) <= 0) << "the hand lies between the two tiles";

  ASSERT_TRUE(lesson::DragMergeTurrets());
  // Gives the lesson two frames to notice the merge before its state is read.
  eng::Engine::Get().RunFrames(2);
  EXPECT_EQ(t->Step_State, Step::Step8);
  // Two flags with different lifetimes: isTutorialLayer drops when the lesson ends, while
  // isTutorial stays set for the rest of the battle.
  EXPECT_FALSE(g->isTutorialLayer);
  EXPECT_FALSE(g->isPause);
  EXPECT_TRUE(g->isTutorial) << "the battle stays a tutorial battle";
  for (int n = 1; n <= 7; ++n) EXPECT_FALSE(lesson::PanelShown(n)) << n;
  // The layer that held the merge tile is switched off itself, besides the seven panels.
  EXPECT_FALSE(Find("UI/Tutorial/Layer7")->activeSelf());
}

// Among siblings the later one is drawn on top, so the order has to be HUD, then Tutorial, then
// StandBy.
TEST_F(Lesson, TheReadyBannerIsDrawnAboveTheLesson) {
  PlayerInfo::Instance()->SetTutorialState(0);
  ASSERT_NE(StartStage(1), nullptr);
  eng::GameObject* ui = Find("UI");
  EXPECT_LT(Find("UI/Tutorial")->GetSiblingIndex(), Find("UI/StandBy")->GetSiblingIndex());
  EXPECT_LT(Find("UI/HUD")->GetSiblingIndex(), Find("UI/Tutorial")->GetSiblingIndex());
  EXPECT_NE(ui, nullptr);
}

TEST_F(Lesson, HelpPagesStopAtBothEndsAndHandTheBannerBack) {
  PlayerInfo::Instance()->SetTutorialState(2);
  ASSERT_NE(StartStage(2), nullptr);
  UIManager::Instance()->showPopup("TutorialPopup", 0, false);
  eng::Engine::Get().RunFrames(2);
  ASSERT_NE(Popup("TutorialPopup"), nullptr);
  auto* p = Popup("TutorialPopup")->GetComponent<TutorialPopup>();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->m_Pages.size(), 4u);
  EXPECT_EQ(banner_.back(), 50) << "the mid-screen banner steps aside";
  // Gives the index of the visible page, but -1 if none or more than one is active, so a page left
  // on behind the new one fails too.
  auto shown = [&] {
    int n = -1, count = 0;
    for (size_t i = 0; i < p->m_Pages.size(); ++i)
      if (p->m_Pages[i]->activeSelf()) n = static_cast<int>(i), ++count;
    return count == 1 ? n : -1;
  };
  EXPECT_EQ(shown(), 0);
  // The walk tries both ends: Back on page 0 stays at 0, the fourth Next stays on page 3, and one
  // Back from there gives 2, which shows that the extra Next was not counted.
  const struct {
    const char* button;
    int page;
  } presses[] = {{"Button_Back", 0}, {"Button_Next", 1}, {"Button_Next", 2},
                 {"Button_Next", 3}, {"Button_Next", 3}, {"Button_Back", 2}};
  for (const auto& c : presses) {
    ASSERT_TRUE(Press(std::string("UI/UIPopup/TutorialPopup/Panel/") + c.button));
    EXPECT_EQ(shown(), c.page) << c.button;
  }
  ASSERT_TRUE(Press("UI/UIPopup/TutorialPopup/Panel/Button_Close"));
  EXPECT_EQ(banner_.back(), 49);
  EXPECT_FALSE(PopupShown("TutorialPopup"));
}

TEST_F(Lesson, TheMergePanelShowsItsTwoTextsOnTwoLines) {
  // An instance may already exist from an earlier test. Otherwise one is made before the stage
  // loads, so that it is there when the scene's texts are filled.
  if (!XmlLocalization::Instance()) eng::GameObject::Create("Texts")->AddComponent<XmlLocalization>();
  PlayerInfo::Instance()->SetTutorialState(0);
  ASSERT_NE(StartStage(1), nullptr);
  eng::GameObject* text = Find("UI/Tutorial/Step6/Text");
  ASSERT_NE(text, nullptr);
  // The lesson has not reached step 6 yet, so the panel is switched on by hand.
  text->parent()->SetActive(true);
  const std::string& shown = text->GetComponent<eng::Text>()->text();
  auto nl = shown.find('\n');
  // Must stop here on a miss: npos + 1 wraps to 0, and the second substr below would return the
  // whole text and pass.
  ASSERT_NE(nl, std::string::npos);
  EXPECT_FALSE(shown.substr(0, nl).empty());
  EXPECT_FALSE(shown.substr(nl + 1).empty());
  // The contrast case: a panel with one text gets no line break.
  EXPECT_EQ(Find("UI/Tutorial/Step1/Text")->GetComponent<eng::Text>()->text().find('\n'), std::string::npos);
}

// Builds on Lesson to have the banner codes recorded while the pause popup opens and closes.
class Pause : public Lesson {
 protected:
  // Opens the popup through its HUD button. Returns null when the popup is missing and also when
  // its object exists but is not active, so callers assert on the pointer before using it.
  PausePopup* Open() {
    Press("UI/HUD/StageUi/ButtonPause");
    eng::GameObject* go = Popup("PausePopup");
    return go && go->activeInHierarchy() ? go->GetComponent<PausePopup>() : nullptr;
  }
};

TEST_F(Pause, ContinuingFromFastPlayBringsTheSpeedBackAndTheBannerFollowsThePopup) {
  PlayerInfo::Instance()->SetTutorialState(2);
  Game* g = StartStage(2);
  ASSERT_NE(g, nullptr);
  // Fast play may already be on when the stage starts, so the button is pressed only when it is
  // off.
  if (!g->isFast) {
    ASSERT_TRUE(Press("UI/HUD/StageUi/ButtonFast"));
  }
  ASSERT_FLOAT_EQ(g->timeScale, 2);
  // Drops the codes sent while the stage was starting, so the exact lists below hold just those of
  // the popups.
  banner_.clear();
  PausePopup* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(g->timeScale, 0);
  EXPECT_EQ(banner_, std::vector<int>{49});
  ASSERT_TRUE(Press("UI/UIPopup/PausePopup/Panel/ButtonHelp"));
  eng::Engine::Get().RunFrames(2);
  ASSERT_TRUE(Press("UI/UIPopup/TutorialPopup/Panel/Button_Close"));
  // Pause opened (49), help opened over it (50), help closed (49). Continuing then adds the final
  // 50.
  EXPECT_EQ(banner_, (std::vector<int>{49, 50, 49}));
  EXPECT_TRUE(PopupShown("PausePopup"));
  ASSERT_TRUE(Press("UI/UIPopup/PausePopup/Panel/ButtonContinue"));
  // The speed returns to the 2 it had before the pause, not to the normal 1.
  EXPECT_FLOAT_EQ(g->timeScale, 2);
  EXPECT_FALSE(g->isPause);
  EXPECT_EQ(banner_.back(), 50);
}

TEST_F(Pause, TheOpeningEndsAtItsBackdropAndFullSizeAfterOneSecond) {
  PlayerInfo::Instance()->SetTutorialState(2);
  ASSERT_NE(StartStage(2), nullptr);
  PausePopup* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->_isOpen()) << "menu and retry answer from the start of the opening";
  // Read straight after opening, while the panel is still growing. This shows that the full size
  // checked below is reached by the animation.
  EXPECT_LT(p->_popUp->transform().localScale.get().x, 0.5f);
  // A tenth of a second more than the opening takes, so the last frame has been applied.
  eng::Engine::Get().RunSeconds(1.1);
  EXPECT_FLOAT_EQ(p->_popUp->transform().localScale.get().x, 1);
  // The backdrop ends as a dim cover with an alpha of 111 / 255, about 0.44, not fully opaque.
  EXPECT_FLOAT_EQ(p->_imgPopupBg->color.a, 111.0f / 255.0f);
  EXPECT_FLOAT_EQ(p->_imgPopupBg->color.r, 0);
}

TEST_F(Pause, EveryButtonShowsItsLanguagesPictureAndTheSwitchesShowOnOrOff) {
  PlayerInfo::Instance()->SetTutorialState(2);
  ASSERT_NE(StartStage(2), nullptr);
  // Pictures are indexed by language: "ko" takes 1, "ja" takes 2, and "fr" stands for a language
  // without pictures of its own and falls to 0.
  for (const auto& [lang, k] : std::vector<std::pair<std::string, int>>{{"ja", 2}, {"ko", 1}, {"fr", 0}}) {
    SCOPED_TRACE(lang);
    // Set before the popup opens, and the popup is closed at the end of each round, so each
    // language is checked on a fresh opening.
    GameManager::Instance()->set_myLanguage(lang);
    PausePopup* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mImgHelp->sprite, p->mSprHelps[k]);
    EXPECT_EQ(p->mImgMenu->sprite, p->mSprMenus[k]);
    EXPECT_EQ(p->mImgRetry->sprite, p->mSprRetry[k]);
    EXPECT_EQ(p->mImgContinue->sprite, p->mSprContinues[k]);
    ASSERT_TRUE(Press("UI/UIPopup/PausePopup/Panel/ButtonContinue"));
  }
  // The loop ended on "fr", so the switches below use index 0.
  PausePopup* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->mImgBgm->sprite, p->mSprBgmOns[0]);
  ASSERT_TRUE(Press("UI/UIPopup/PausePopup/Panel/ButtonBgm"));
  // The stored value is 1 for off and 0 for on. The default passed here is the opposite of the
  // expected value, so a key that was not written fails the check; the read after the second press
  // does the same with 1.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("BGM", 0), 1);
  EXPECT_EQ(p->mImgBgm->sprite, p->mSprBgmOffs[0]);
  EXPECT_NE(p->mSprBgmOffs[0], p->mSprBgmOns[0]) << "off looks unlike on";
  ASSERT_TRUE(Press("UI/UIPopup/PausePopup/Panel/ButtonBgm"));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("BGM", 1), 0);
  EXPECT_EQ(p->mImgBgm->sprite, p->mSprBgmOns[0]);
  ASSERT_TRUE(Press("UI/UIPopup/PausePopup/Panel/ButtonEff"));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("SOUND", 0), 1);
  EXPECT_EQ(p->mImgEff->sprite, p->mSprEffOffs[0]);
  // Without this, identical on and off pictures would let the sprite check above pass even if
  // nothing changed.
  EXPECT_NE(p->mSprEffOffs[0], p->mSprEffOns[0]);
}

// The lesson stage keeps its pause button idle, so the player cannot wander off mid-lesson; the back key
// still opens the pause popup, and its help pages with it.
TEST_F(Pause, OnTheLessonStageOnlyTheBackKeyOpensThePausePopupAndItsHelp) {
  PlayerInfo::Instance()->SetTutorialState(0);
  Game* g = StartStage(1);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(lesson::WaitPanel(1, 6));
  // The press may well fail, so its result is not checked; the popup staying away is the point.
  Press("UI/HUD/StageUi/ButtonPause");
  eng::Engine::Get().RunFrames(2);
  EXPECT_FALSE(PopupShown("PausePopup"));
  UIManager::Instance()->OnBackKey();
  eng::Engine::Get().RunFrames(2);
  ASSERT_TRUE(PopupShown("PausePopup"));
  EXPECT_FLOAT_EQ(g->timeScale, 0);
  ASSERT_TRUE(Press("UI/UIPopup/PausePopup/Panel/ButtonHelp"));
  eng::Engine::Get().RunFrames(2);
  EXPECT_TRUE(PopupShown("TutorialPopup"));
  // The help pages lie over the pause popup, so they are closed first and Continue is pressed
  // after that.
  ASSERT_TRUE(Press("UI/UIPopup/TutorialPopup/Panel/Button_Close"));
  ASSERT_TRUE(Press("UI/UIPopup/PausePopup/Panel/ButtonContinue"));
  EXPECT_FLOAT_EQ(g->timeScale, 1);
  EXPECT_TRUE(lesson::PanelShown(1)) << "the lesson waits where it was";
}

}  // namespace flowtest
