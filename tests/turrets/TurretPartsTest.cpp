// A kind's template parts come from its template section laid over the default one.
#include <gtest/gtest.h>

#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "turrets/TurretKindFactory.h"
#include "turrets/TurretParts.h"

using nlohmann::json;

namespace {
// Gives each test a fresh "Kind" object for the parts to hang from, while the engine is started
// once for the suite and left running after it.
class TurretPartsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The engine is one shared instance that another suite in the same run may have started
    // already, so it is set up only if that has not happened.
    if (!eng::Engine::Get().initialized()) {
      eng::EngineConfig cfg;
      cfg.logToFile = false;
      eng::Engine::Get().Init(cfg);
    }
  }
  void SetUp() override { root = eng::GameObject::Create("Kind"); }
  void TearDown() override { eng::DestroyImmediate(root); }
  eng::GameObject* root = nullptr;
};
}  // namespace

TEST_F(TurretPartsTest, AKindsSectionOverridesTheDefaultOnlyWhereItSpeaks) {
  json data = json::parse(R"({
    "default": {"points": {"FirePoint": [0, 45], "Fire": [0, 45]}, "flash": {"frames": 4, "speed": 30}},
    "TurretXX": {"points": {"Fire": [5, 50]}, "flashes": {"Fire2": {"frames": 6}},
                 "animations": {"Rage": {"frames": 7, "speed": 12, "loop": true, "impactFrame": 3}},
                 "looks": {"Look2": [20, 0]}, "values": {"mUseTime": 1.5}}
  })");
  // The merge goes key by key inside "points": "Fire" becomes [5, 50] while "FirePoint" keeps the
  // default's [0, 45].
  TurretParts p(root, TurretKindFactory::Section(data, "TurretXX"));
  EXPECT_FLOAT_EQ(p.Point("FirePoint")->transform().localPosition->y, 45) << "kept from the default";
  FireAction* fire = p.Flash("Fire");
  EXPECT_FLOAT_EQ(fire->transform().localPosition->x, 5);
  EXPECT_FLOAT_EQ(fire->transform().localPosition->y, 50);
  // TurretXX has no "flash" of its own, so the default's 4 frames and speed 30 apply to "Fire".
  EXPECT_EQ(fire->mSpriteAni->frameCount(), 4);
  EXPECT_FLOAT_EQ(fire->mSpriteAni->mSpeed, 30);
  EXPECT_EQ(fire->gameObject()->parent(), p.Look()->gameObject()) << "flashes turn with the barrel";
  LookTarget* second = p.Look("Look2");
  EXPECT_NE(second, p.Look());
  EXPECT_EQ(p.Look("Look2"), second) << "an aiming part is made once";
  EXPECT_FLOAT_EQ(second->transform().localPosition->x, 20);
  FireAction* fire2 = p.Flash("Fire2", second);
  EXPECT_EQ(fire2->gameObject()->parent(), second->gameObject());
  // "flashes" gives "Fire2" only a frame count, so 6 replaces the shared 4 and the speed of 30
  // stays.
  EXPECT_EQ(fire2->mSpriteAni->frameCount(), 6);
  EXPECT_FLOAT_EQ(fire2->mSpriteAni->mSpeed, 30) << "the rest of the flash from the section";
  auto* rage = p.Anim("Rage");
  EXPECT_EQ(rage->frameCount(), 7);
  EXPECT_TRUE(rage->isLoop);
  EXPECT_FALSE(rage->isStartPlay);
  EXPECT_EQ(p.ImpactFrame("Rage"), 3);
  // No animation is called "None", so the caller's fallback comes back unchanged, as it does for
  // "missing" below.
  EXPECT_EQ(p.ImpactFrame("None", -1), -1);
  EXPECT_FLOAT_EQ(p.Value("mUseTime", 0), 1.5f);
  EXPECT_FLOAT_EQ(p.Value("missing", 2), 2);
  // A section the data does not have is the default alone.
  json plain = TurretKindFactory::Section(data, "TurretYY");
  EXPECT_EQ(plain, data["default"]);
}
