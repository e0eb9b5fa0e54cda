/*
 * Drives small UI components and checks the state a player would see. The animation tests call
 * UpdateSprite by hand with a fixed 0.05 s, so the step counts are exact; the scroller, badge,
 * coin label and spinner tests run engine frames instead. Pointer positions are fractions of a
 * screen 720 wide. The canvas test changes the process-wide screen size and safe-area statics, so
 * it puts them back at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CheckCoin.h"
#include "core/LoadingPopup.h"
#include "core/PlayerInfo.h"
#include "core/SaleButtonAction.h"
#include "core/SideScroll.h"
#include "core/VZ/UISafearea.h"
#include "core/VZTextAlign.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/ui/Text.h"
#include "tests/core/UiCoreFixture.h"

namespace coretest {

namespace {
// Keeps the names of messages in the order they arrive, if their argument is an object pointer.
// Other messages are not recorded, though OnMessage returns true for them too.
class AnimListener : public eng::Component {
  ENG_COMPONENT(AnimListener)
 public:
  std::vector<std::string> heard;
  bool OnMessage(std::string_view m, const eng::MessageArg& arg) override {
    if (std::get_if<eng::Object*>(&arg)) heard.emplace_back(m);
    return true;
  }
};
}  // namespace

class UiWidgetsTest : public UiCoreTest {
 protected:
  // Sprites, speed and target are in place before Play, and isStartPlay is cleared so that this
  // call is what starts the animation. The sprite name takes one digit after Summon_0, so frames
  // must stay at ten or below.
  XW_TOOL::Ui_Sprite_Animation_Script* Anim(int frames, float speed, bool loop) {
    eng::GameObject* go = eng::GameObject::Create("Anim", canvas_);
    auto* a = go->AddComponent<XW_TOOL::Ui_Sprite_Animation_Script>();
    for (int i = 0; i < frames; ++i)
      a->mSprites.push_back(eng::SpriteCache::Load("Sprite/Effect/Summon_0" + std::to_string(i)));
    a->mSpeed = speed;
    a->isStartPlay = false;
    auto* l = eng::GameObject::Create("Target", canvas_)->AddComponent<AnimListener>();
    a->msgTarget = l->gameObject();
    listener_ = l;
    a->Play(loop);
    return a;
  }
  AnimListener* listener_ = nullptr;
};

TEST_F(UiWidgetsTest, AOneShotAnimationStepsEveryThirdCallThenFinishesOnce) {
  auto* a = Anim(4, 10, false);
  // The flag is set after Play has begun, which is early enough because it matters when the play
  // ends.
  a->isFinishMessage = true;
  std::vector<int> frames;
  for (int call = 0; call < 12; ++call) {
    // Each call adds 10 * 0.05 = 0.5. A sum of 1.0 does not step yet, 1.5 does, and counting then
    // starts again from zero. Calls 3, 6 and 9 therefore move to frames 1, 2 and 3, and call 12
    // ends the play.
    a->UpdateSprite(0.05f);
    frames.push_back(a->isPlaying() ? a->sprIndex() : -1);
  }
  // time 0.5, 1.0, 1.5: a step on every third call; after frame 3 the play ends.
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, -1}));
  EXPECT_EQ(listener_->heard, (std::vector<std::string>{"FINISH_ANIMATION_EVENT"}));
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FALSE(a->isPlaying());
  // An update after the end must not send the finish message a second time.
  a->UpdateSprite(0.05f);
  EXPECT_EQ(listener_->heard.size(), 1u);
}

TEST_F(UiWidgetsTest, ALoopingAnimationTellsItsTargetAtEveryWrapOnAListedFrame) {
  auto* a = Anim(3, 30, true);
  a->isTargetIndexMessage = true;
  // The nine steps run 1, 2, 0 three times over, so frame 0 is reached three times and three
  // messages are expected.
  a->targetIndexs = {0};
  for (int i = 0; i < 9; ++i) a->UpdateSprite(0.05f);  // one step a call: three wraps
  EXPECT_EQ(listener_->heard, std::vector<std::string>(3, "TARGET_INDEX_ANIMATION_EVENT"));
  EXPECT_TRUE(a->isPlaying());
  a->FreezeImage(2);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(a->sprIndex(), 2);
  EXPECT_EQ(a->mImage->sprite->name, "Summon_02");
  // No frames: the next update hides the animation and stops it.
  a->SetSprites({});
  // FreezeImage stopped the play, so it is resumed to let the next update meet a running animation
  // with an empty list.
  a->Resume();
  a->UpdateSprite(0.05f);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(UiWidgetsTest, CanvasFittingWidensOrHeightensTheReferenceToTheScreen) {
  // The reference keeps one side of 720x1280 and grows the other to the screen's shape. 1080x2340
  // is taller: 1080 / 720 = 1.5 and 2340 / 1.5 = 1560. 1536x2048 is wider: 2048 / 1280 = 1.6 and
  // 1536 / 1.6 = 960. The same shape changes nothing.
  struct Case {
    int w, h;
    eng::Vector2 want;
  } cases[] = {{1080, 2340, {720, 1560}}, {1536, 2048, {960, 1280}}, {720, 1280, {720, 1280}}};
  for (auto& c : cases) {
    VZ::UISafearea::ResetStatics();
    eng::Screen::SetSize(c.w, c.h);
    auto* scaler = canvas_->GetComponent<eng::CanvasScaler>();
    // Apply overwrites the reference on the shared canvas, so each case has to start from 720x1280
    // again.
    scaler->referenceResolution = {720, 1280};
    eng::GameObject* go = eng::GameObject::Create("Fit", canvas_);
    auto* panel = eng::RectTransform::Ensure(eng::GameObject::Create("Panel", go));
    panel->FillParent();
    auto* fit = go->AddComponent<VZ::UISafearea>();
    fit->_panel = panel;
    fit->Apply();
    EXPECT_NEAR(scaler->referenceResolution.x, c.want.x, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(scaler->referenceResolution.y, c.want.y, 0.01f) << c.w << "x" << c.h;
    EXPECT_EQ(VZ::UISafearea::_shiftValue, eng::Vector2(0, 0));
    EXPECT_EQ(panel->offsetMin(), eng::Vector2(0, 0));
    eng::DestroyImmediate(go);
  }
  eng::Screen::SetSize(720, 1280);
  VZ::UISafearea::ResetStatics();
}

TEST_F(UiWidgetsTest, ARightSidePanelClosesOnAFarTapOrASwipeTowardItsEdge) {
  // Positions are fractions of the screen width. For a right-hand panel a tap at 0.1 is far away
  // and closes it, and so does a swipe of 0.3 to the right. The same swipe to the left does not,
  // and 0.1 to the right is too short.
  struct Case {
    float from, to;
    bool closes;
  } cases[] = {{0.1f, 0.1f, true}, {0.4f, 0.7f, true}, {0.7f, 0.4f, false}, {0.5f, 0.6f, false}};
  auto* side = eng::GameObject::Create("Side", canvas_)->AddComponent<SideScroll>();
  side->_isRight = true;
  for (auto& c : cases) {
    // Clears the flip left by the case before.
    side->init();
    Press({c.from * 720, 300});
    MoveTo({c.to * 720, 300});
    Release({c.to * 720, 300});
    EXPECT_EQ(side->isFlip(), c.closes) << c.from << " -> " << c.to;
  }
  auto* left = eng::GameObject::Create("Left", canvas_)->AddComponent<SideScroll>();
  left->init();
  // The left panel mirrors this: its far side is the right, so a tap at 0.9 closes it.
  Press({0.9f * 720, 300});
  Release({0.9f * 720, 300});
  EXPECT_TRUE(left->isFlip());
}

TEST_F(UiWidgetsTest, AScrollerWithExactlyThreeTextsNeverMovesItsWindow) {
  eng::GameObject* view = eng::GameObject::Create("View", canvas_);
  eng::RectTransform::Ensure(view)->set_sizeDelta({400, 300});
  eng::GameObject* content = eng::GameObject::Create("Content", view);
  auto* crt = eng::RectTransform::Ensure(content);
  crt->set_anchorMin({0, 1});
  crt->set_anchorMax({1, 1});
  crt->set_pivot({0.5f, 1});
  content->AddComponent<eng::Image>();
  // Kept inactive until the viewport, texts and labels are set, so VZTextAlign first runs with all
  // of them.
  content->SetActive(false);
  auto* s = content->AddComponent<VZTextAlign>();
  s->_viewPort = eng::RectTransform::Of(view);
  s->_texts = {"one", "two", "three"};
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* l = eng::GameObject::Create("L" + std::to_string(i), content);
    auto* rt = eng::RectTransform::Ensure(l);
    rt->set_anchorMin({0, 1});
    rt->set_anchorMax({1, 1});
    rt->set_pivot({0.5f, 1});
    l->AddComponent<eng::Text>();
    s->_txtLabels[static_cast<size_t>(i)] = rt;
  }
  content->SetActive(true);
  RunFrames(10);
  // Three labels already show the three texts, so the window has nowhere to move and its highest
  // index is 0.
  EXPECT_EQ(s->_maxIndex, 0);
  for (int k = 0; k < 3; ++k) {
    // The centre is read again for each drag, as the one before may have moved the content. Each
    // drag covers 360 in six moves, more than the view's height of 300.
    eng::Vector2 c = CentreOf("View/Content");
    Press(c);
    for (int i = 1; i <= 6; ++i) MoveTo({c.x, c.y + 60.0f * static_cast<float>(i)});
    Release({c.x, c.y + 360});
    RunFrames(30);
  }
  EXPECT_EQ(s->_realIndex, 0);
  EXPECT_EQ(s->_applyIndex, 0);
  EXPECT_EQ(canvas_->Find("View/Content/L2")->GetComponent<eng::Text>()->text(), "three");
}

TEST_F(UiWidgetsTest, ABadgePopsInAtTwiceItsSizeAndSettlesWithinASecond) {
  eng::GameObject* go = eng::GameObject::Create("Badge", canvas_);
  go->SetActive(false);
  // A scale other than 1 shows that the pop doubles the badge's own size, 1.5 to 3.0, and later
  // returns to it.
  go->transform().localScale = {1.5f, 1.5f, 1};
  go->AddComponent<SaleButtonAction>();
  go->SetActive(true);
  EXPECT_NEAR(go->transform().localScale->x, 3.0f, 1e-4f);
  RunFrames(30);
  EXPECT_LT(go->transform().localScale->x, 2.0f);
  RunFrames(40);
  EXPECT_NEAR(go->transform().localScale->x, 1.5f, 1e-4f);
}

TEST_F(UiWidgetsTest, TheCoinLabelCountsToTheTotalAndTheSpinnerTurnsInFront) {
  PlayerInfo& p = StartGame();
  auto* label = eng::GameObject::Create("Coins", canvas_)->AddComponent<eng::Text>();
  auto* count = label->gameObject()->AddComponent<CheckCoin>();
  count->_textCoin = label;
  // Both counters start at the present total, so the label counts up the 600 added coins and not
  // the whole sum from zero.
  count->_fScore = static_cast<float>(p.Coin());
  count->_score = p.Coin();
  int start = p.Coin();
  p.AddCoin(600);
  RunFrames(30);
  // Part of the way through, the label must lie strictly between the two totals; a jump straight
  // to the end would fail here.
  int mid = std::stoi(label->text());
  EXPECT_GT(mid, start);
  EXPECT_LT(mid, start + 600);
  RunFrames(40);
  EXPECT_EQ(label->text(), std::to_string(start + 600));

  eng::GameObject* spin = eng::GameObject::Create("Spinner", canvas_);
  auto* busy = eng::GameObject::Create("Busy", canvas_)->AddComponent<LoadingPopup>();
  busy->_Rotate = eng::RectTransform::Ensure(spin);
  // Created after Busy, this would be the last child and cover it unless the popup moves itself to
  // the end.
  eng::GameObject::Create("Later", canvas_);
  RunFrames(60);
  EXPECT_EQ(canvas_->GetChild(canvas_->childCount() - 1), busy->gameObject());
  // Sixty frames make one second, hence 100 degrees. The tolerance of 2 leaves room for one frame
  // more or less, about 1.67 degrees.
  EXPECT_NEAR(spin->transform().localRotation, 100.0f, 2.0f) << "100 degrees a second, counter-clockwise";
}

}  // namespace coretest
