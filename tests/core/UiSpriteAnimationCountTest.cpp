// The frame animator with counted frames and no pictures, as the battle's effects use it.
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/ui/Image.h"
#include "tests/core/UiCoreFixture.h"

namespace coretest {

namespace {
using Anim = XW_TOOL::Ui_Sprite_Animation_Script;

class CountListener : public eng::Component {
  ENG_COMPONENT(CountListener)
 public:
  std::vector<std::pair<std::string, int>> heard;  // message, the animator's frame then
  bool OnMessage(std::string_view m, const eng::MessageArg& arg) override {
    auto* const* obj = std::get_if<eng::Object*>(&arg);
    auto* a = obj ? dynamic_cast<Anim*>(*obj) : nullptr;
    heard.emplace_back(m, a ? a->sprIndex() : -99);
    return true;
  }
};
}  // namespace

class UiSpriteAnimationCountTest : public UiCoreTest {
 protected:
  Anim* Counted(int frames) {
    eng::GameObject* go = eng::GameObject::Create("Counted", canvas_);
    auto* a = go->AddComponent<Anim>(frames);
    a->isStartPlay = false;
    listener_ = eng::GameObject::Create("Target", canvas_)->AddComponent<CountListener>();
    a->msgTarget = listener_->gameObject();
    return a;
  }
  CountListener* listener_ = nullptr;
};

TEST_F(UiSpriteAnimationCountTest, CountedFramesStepFinishAndHideWithoutAPicture) {
  Anim* a = Counted(3);
  // The owner draws the frame: nothing for the canvas to draw here.
  EXPECT_FALSE(a->GetComponent<eng::Image>());
  EXPECT_FALSE(a->mImage);
  EXPECT_EQ(a->frameCount(), 3);
  a->mSpeed = 30;  // 1.5 a call at 0.05 s: a step on every call
  a->isFinishMessage = true;
  a->isTargetIndexMessage = true;
  a->targetIndexs = {1, 2};
  a->Play(false);
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    a->UpdateSprite(0.05f);
    frames.push_back(a->isPlaying() ? a->sprIndex() : -1);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, -1, -1}));
  using Heard = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(
      listener_->heard,
      (Heard{{"TARGET_INDEX_ANIMATION_EVENT", 1}, {"TARGET_INDEX_ANIMATION_EVENT", 2}, {"FINISH_ANIMATION_EVENT", 0}}));
  EXPECT_FALSE(a->gameObject()->activeSelf());

  // Shown again and looped, it keeps going past the last frame.
  a->gameObject()->SetActive(true);
  a->Play(true);
  for (int i = 0; i < 7; ++i) a->UpdateSprite(0.05f);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_EQ(a->sprIndex(), 7 % 3);
  a->Off();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(a->sprIndex(), 0);
  EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(UiSpriteAnimationCountTest, NoFramesAtAllHidesOnTheFirstStepAndAFrameListRulesOverTheCount) {
  Anim* none = Counted(0);
  // Without a count the animator keeps its usual picture.
  EXPECT_TRUE(none->GetComponent<eng::Image>());
  none->Play(false);
  none->UpdateSprite(0.05f);
  EXPECT_FALSE(none->isPlaying());
  EXPECT_FALSE(none->gameObject()->activeSelf());

  Anim* listed = Counted(5);
  listed->SetSprites(
      {eng::SpriteCache::Load("Sprite/Effect/Summon_00"), eng::SpriteCache::Load("Sprite/Effect/Summon_01")});
  EXPECT_EQ(listed->frameCount(), 2);
  listed->mSpeed = 30;
  listed->isFinishMessage = true;
  listed->Play(false);
  listed->UpdateSprite(0.05f);
  listed->UpdateSprite(0.05f);
  EXPECT_FALSE(listed->isPlaying());
  ASSERT_EQ(listener_->heard.size(), 1u);
  EXPECT_EQ(listener_->heard[0].first, "FINISH_ANIMATION_EVENT");
}

}  // namespace coretest
