// The pooled effects animate with the toolkit's frame animator, counting their template's frames,
// stepped by their owner with the battle's time, and told of the end and of listed frames.
#include <nlohmann/json.hpp>

#include "battle/board/FireAction.h"
#include "battle/effects/AnimationFlash.h"
#include "battle/effects/Flame.h"
#include "battle/effects/Fusion.h"
#include "battle/effects/Ice.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/battle/BattleFixture.h"

using Anim = XW_TOOL::Ui_Sprite_Animation_Script;
using Kind = Recycle_Obj::OBJ_NAME;

namespace {
const std::string kNoSpawn = "S,1,x,x,x,x,101,999,";
// With the templates' speed of 25 this gathers 0.75 a call: one frame step every second call.
constexpr float kDt = 0.03f;

nlohmann::json Templates() {
  auto data = eng::Resources::LoadJson("Prefab/Battle/Templates");
  return data ? *data : nlohmann::json::object();
}

// Calls the owner's update until its effect stops, at most `limit` times; the calls it took.
int UpdatesUntilStopped(Recycle_Obj* r, int limit = 200) {
  for (int i = 1; i <= limit; ++i) {
    r->UpdateObj(kDt);
    if (!r->IsPlaying) return i;
  }
  return -1;
}
}  // namespace

TEST_F(BattleFixture, EffectAnimatorsCountTheTemplateFramesAndCarryNoPictureOfTheirOwn) {
  Build(kMap, kNoSpawn);
  nlohmann::json t = Templates();
  ASSERT_TRUE(t.contains("effects"));
  const nlohmann::json& fx = t["effects"];
  struct Case {
    Kind kind;
    const char* animName;
    nlohmann::json data;
  };
  const Case cases[] = {
      {Kind::Bullet_Hit, "Ani", fx["Bullet_Hit"]},
      {Kind::Fire_Explosion, "Ani", fx["Fire_Explosion"]},
      {Kind::Fusion, "Ani", fx["Fusion"]},
      {Kind::Flame, "Ani", fx["Flame"]},
      {Kind::Ice, "Hit", fx["Ice"]["animations"]["Hit"]},
      {Kind::Ice, "Break", fx["Ice"]["animations"]["Break"]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Recycle_Obj::KindName(c.kind)) + "/" + c.animName);
    eng::GameObject* go = side.pool->GetObject(c.kind);
    ASSERT_TRUE(go);
    Anim* found = nullptr;
    for (Anim* a : go->GetComponentsInChildren<Anim>(true))
      if (a->animationName == c.animName) found = a;
    ASSERT_TRUE(found);
    EXPECT_EQ(found->frameCount(), c.data.value("frames", -1));
    EXPECT_FLOAT_EQ(found->mSpeed, c.data.value("speed", -1.0f));
    EXPECT_FALSE(found->isStartPlay);
    // The board view draws effects by frame number; a picture here would be drawn a second time
    // by the battle area's canvas.
    EXPECT_FALSE(found->GetComponent<eng::Image>());
    EXPECT_FALSE(found->GetComponent<eng::RectTransform>());
  }
  // Turret muzzle flashes and buffed tiles take theirs from the turret and tile templates.
  TurretBase* turret = Place(0, 3, 1);
  ASSERT_TRUE(turret);
  auto flashes = turret->gameObject()->GetComponentsInChildren<FireAction>(true);
  ASSERT_FALSE(flashes.empty());
  for (FireAction* f : flashes) {
    ASSERT_TRUE(f->mSpriteAni);
    EXPECT_EQ(f->mSpriteAni->frameCount(), t["turrets"]["default"]["flash"].value("frames", -1));
    EXPECT_FALSE(f->mSpriteAni->GetComponent<eng::Image>());
  }
}

TEST_F(BattleFixture, AOneShotEffectRunsItsFramesOnTheOwnersTimeThenHidesAndGoesBackToThePool) {
  Build(kMap, kNoSpawn);
  int frames = Templates()["effects"]["Bullet_Hit"].value("frames", 0);
  ASSERT_GT(frames, 1);
  auto* hit = side.pool->Get<AnimationFlash>(Kind::Bullet_Hit);
  ASSERT_TRUE(hit);
  hit->Play();
  Anim* a = hit->uiAni.get();
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  hit->UpdateObj(kDt);
  EXPECT_EQ(a->sprIndex(), 0);
  hit->UpdateObj(kDt);
  EXPECT_EQ(a->sprIndex(), 1);
  // Two calls a frame: the pass ends on the call that steps past the last frame.
  EXPECT_EQ(UpdatesUntilStopped(hit), 2 * frames - 2);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(side.pool->GetObject(Kind::Bullet_Hit), hit->gameObject());
  // Played again it starts from its first frame.
  hit->Play();
  EXPECT_TRUE(a->isPlaying());
  EXPECT_EQ(a->sprIndex(), 0);
  EXPECT_EQ(UpdatesUntilStopped(hit), 2 * frames);
}

TEST_F(BattleFixture, AFreezeHearsTheEndOfEachOfItsAnimations) {
  Build(kMap, kNoSpawn);
  const nlohmann::json anims = Templates()["effects"]["Ice"]["animations"];
  int hitFrames = anims["Hit"].value("frames", 0), breakFrames = anims["Break"].value("frames", 0);
  ASSERT_GT(hitFrames, 0);
  ASSERT_GT(breakFrames, 0);
  Monster* m = Spawn(601);
  auto* ice = side.pool->Get<Ice>(Kind::Ice);
  ASSERT_TRUE(ice);
  ice->Setting(m->gameObject(), 0.1f, 50, true);
  ice->Play();
  for (int i = 0; i < 2 * hitFrames - 1; ++i) ice->UpdateObj(kDt);
  EXPECT_EQ(ice->mMode, 0);
  ice->UpdateObj(kDt);
  // "Hit" finished: the freeze holds with its steady picture.
  EXPECT_EQ(ice->mMode, 1);
  EXPECT_FALSE(ice->mAnimHit->gameObject()->activeSelf());
  EXPECT_TRUE(ice->mActive->activeSelf());
  EXPECT_TRUE(m->isIce);
  for (int i = 0; i < 1000 && ice->mMode == 1; ++i) ice->UpdateObj(kDt);
  ASSERT_EQ(ice->mMode, 2);
  EXPECT_TRUE(ice->mAnimBreak->isPlaying());
  // "Break" finished: the monster thaws and the freeze stops.
  EXPECT_EQ(UpdatesUntilStopped(ice), 2 * breakFrames);
  EXPECT_FALSE(m->isIce);
  EXPECT_FALSE(ice->mAnimBreak->gameObject()->activeSelf());
}

TEST_F(BattleFixture, TheMergeFlashDropsItsSecondPictureAtTheListedFrameAndFlamesLoop) {
  Build(kMap, kNoSpawn);
  auto* fusion = side.pool->Get<Fusion>(Kind::Fusion);
  ASSERT_TRUE(fusion);
  fusion->Play();
  ASSERT_TRUE(fusion->subImg);
  EXPECT_TRUE(fusion->subImg->activeSelf());
  while (fusion->IsPlaying && fusion->uiAni->sprIndex() < 8) fusion->UpdateObj(kDt);
  EXPECT_TRUE(fusion->subImg->activeSelf());
  while (fusion->IsPlaying && fusion->uiAni->sprIndex() < 9) fusion->UpdateObj(kDt);
  EXPECT_EQ(fusion->uiAni->sprIndex(), 9);
  EXPECT_FALSE(fusion->subImg->activeSelf());
  EXPECT_TRUE(fusion->IsPlaying);

  // A burn's animation loops for as long as the burn lasts, past many passes.
  Monster* m = Spawn(601);
  auto* flame = side.pool->Get<Flame>(Kind::Flame);
  ASSERT_TRUE(flame);
  flame->Setting(m->gameObject(), 100, 0);
  flame->Play();
  for (int i = 0; i < 20 * flame->mAnim->frameCount(); ++i) flame->UpdateObj(kDt);
  EXPECT_TRUE(flame->IsPlaying);
  EXPECT_TRUE(flame->mAnim->isPlaying());
  EXPECT_TRUE(flame->mAnim->gameObject()->activeSelf());
  flame->Stop();
  EXPECT_FALSE(flame->mAnim->gameObject()->activeSelf());
}
