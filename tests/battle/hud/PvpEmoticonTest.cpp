// The emoticon picker and the speech bubbles of a PvP battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/EmoticonSendBox.h"
#include "battle/hud/EmoticonView.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"

namespace {

// Builds a picker and a bubble under one root and drives them frame by frame. The picker's two
// hooks append to sent and shown, so a test can read back what would go to the opponent and what
// the player's own side would display. The view gets eight empty sprite slots, which makes 0 to 7
// its valid indexes. Both animate by scaling y between 0 and 1, so a check of a finished animation
// has to run frames first.
class EmoticonTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!eng::Engine::Get().initialized()) {
      eng::EngineConfig cfg;
      cfg.logToFile = false;
      eng::Engine::Get().Init(cfg);
    }
  }
  void SetUp() override {
    root = eng::GameObject::Create("EmoticonTest");
    auto* go = eng::GameObject::Create("EmoticonSendBox", root);
    box = go->AddComponent<EmoticonSendBox>();
    box->send = [&](const std::string& t, bool reliable) {
      sent.push_back(t);
      EXPECT_TRUE(reliable);
    };
    box->showMine = [&](int i) { shown.push_back(i); };
    view = eng::GameObject::Create("EnemyEmotView", root)->AddComponent<EmoticonView>();
    view->_sprEmoticons.resize(8);
  }
  void TearDown() override { eng::DestroyImmediate(root); }
  void Frames(int n) { eng::Engine::Get().RunFrames(n); }

  eng::GameObject* root = nullptr;
  EmoticonSendBox* box = nullptr;
  EmoticonView* view = nullptr;
  std::vector<std::string> sent;
  std::vector<int> shown;
};

TEST_F(EmoticonTest, ThePickerSendsTheChosenEmoticonShowsItAndFoldsAway) {
  EXPECT_FALSE(box->gameObject()->activeSelf());
  box->gameObject()->SetActive(true);
  EXPECT_TRUE(box->isOpen);
  Frames(120);
  EXPECT_FLOAT_EQ(box->transform().localScale->y, 1);
  // Button names count from 1 and messages from 0, so Emoticon8 becomes index 7 and the text 68|7.
  box->BUTTON_UP_EVENT("Emoticon8");
  EXPECT_EQ(sent, std::vector<std::string>{"68|7"});
  EXPECT_EQ(shown, std::vector<int>{7});
  EXPECT_FALSE(box->isOpen);
  // Activated again while it folds, it does not reopen; it hides when flat.
  box->gameObject()->SetActive(true);
  Frames(120);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(box->transform().localScale->y, 0);
  // The close button and an unknown name close it too, and send nothing.
  for (const char* name : {"Close", "", "Emoticon9", "Emoticon0"}) {
    // Emoticon9 and Emoticon0 would map to 8 and -1, one step outside either end of the range.
    box->gameObject()->SetActive(true);
    Frames(60);
    box->BUTTON_UP_EVENT(name);
    Frames(120);
    EXPECT_FALSE(box->gameObject()->activeSelf()) << name;
  }
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(EmoticonTest, TheBubbleShowsAValidEmoticonForAboutASecondAndAHalfAndRestartsOnANewOne) {
  view->Play(8);
  view->Play(-1);
  EXPECT_EQ(view->shownIndex(), -1);
  EXPECT_FALSE(view->isShowing());
  view->Play(2);
  Frames(60);  // grown
  EXPECT_FLOAT_EQ(view->transform().localScale->y, 1);
  view->Play(5);
  EXPECT_EQ(view->shownIndex(), 5);
  // A restart flattens the bubble at once, before another frame runs, so the new emoticon grows
  // from 0.
  EXPECT_FLOAT_EQ(view->transform().localScale->y, 0);
  int framesVisible = 0;
  // The cap of 600 frames, ten seconds, ends the loop if the bubble never hides.
  for (int i = 0; i < 600 && view->isShowing(); ++i) {
    Frames(1);
    if (view->transform().localScale->y > 0.99f) ++framesVisible;
  }
  EXPECT_FALSE(view->isShowing());
  EXPECT_FLOAT_EQ(view->transform().localScale->y, 0);
  // At 60 frames a second: fully open for about 1.5 s.
  EXPECT_GT(framesVisible, 80);
  EXPECT_LT(framesVisible, 100);
}

}  // namespace
