// The effect table: every pool slot in order, each built effect made from its template section
// with the parts, frames, events and trigger shape the data gives.
#include <nlohmann/json.hpp>

#include "battle/effects/EffectKinds.h"
#include "battle/effects/EffectParts.h"
#include "battle/effects/Fire_Explosion.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "tests/battle/BattleFixture.h"

using Anim = XW_TOOL::Ui_Sprite_Animation_Script;
using Kind = Recycle_Obj::OBJ_NAME;
using nlohmann::json;

namespace {
// If the data can't be loaded this gives an empty object, so the slot test stops at its "has no
// template section" message instead of dereferencing null.
json Effects() {
  auto data = eng::Resources::LoadJson("Prefab/Battle/Templates");
  return data ? (*data)["effects"] : json::object();
}

// What the section says of the trigger: "" (none), "circle" or "box".
std::string ShapeOf(const json& d) {
  // A collider entry without a "circle" key counts as a box, whatever else it holds.
  if (!d.contains("collider")) return "";
  return d["collider"].contains("circle") ? "circle" : "box";
}

// Looks up each animation of the section by name under root and compares it with the data. The
// ASSERT leaves only this helper: the remaining animations of the effect are skipped, but the
// caller goes on.
void ExpectAnimationsMatch(eng::GameObject* root, const json& d, const std::string& name) {
  if (!d.contains("animations")) return;
  for (auto& [animName, a] : d["animations"].items()) {
    Anim* found = nullptr;
    for (Anim* x : root->GetComponentsInChildren<Anim>(true))
      if (x->animationName == animName) found = x;
    ASSERT_TRUE(found) << name << " has no animation " << animName;
    EXPECT_EQ(found->frameCount(), a.value("frames", -1)) << name << "/" << animName;
    int impact = a.value("impactFrame", -1);
    // Frame 0 is a valid impact frame; a missing one reads as -1, and then the message settings
    // are not checked.
    if (impact >= 0) {
      EXPECT_EQ(found->targetIndexs, std::vector<int>{impact}) << name << "/" << animName;
      EXPECT_TRUE(found->isTargetIndexMessage);
      EXPECT_EQ(found->msgTarget.get(), root) << "the effect hears its own impact frame";
    }
    // A missing finishEvent means false, so an animation that sends a finish message the data
    // doesn't mention fails too.
    EXPECT_EQ(found->isFinishMessage, a.value("finishEvent", false)) << name << "/" << animName;
  }
}

// The plain pictures the section lists are children of the effect.
void ExpectPartsPresent(eng::GameObject* root, const json& d, const std::string& name) {
  if (!d.contains("parts")) return;
  for (auto& part : d["parts"]) EXPECT_NE(root->FindDeep(part.get<std::string>()), nullptr) << name << "/" << part;
}
}  // namespace

// Walks the slots by index and checks that enum value, table row and section name agree. A built
// effect is then checked through its template and a pooled copy, an unbuilt one through a scratch
// object made from the same data.
TEST_F(BattleFixture, EveryEffectSlotHasItsRowAndItsTemplateSection) {
  const json effects = Effects();
  const auto& table = EffectKinds::All();
  // Must stop the test on a mismatch, since the loop indexes the table up to kKindCount.
  ASSERT_EQ(table.size(), static_cast<size_t>(Recycle_Obj::kKindCount));
  std::string notBuilt;
  for (int i = 0; i < Recycle_Obj::kKindCount; ++i) {
    const EffectKind& e = table[i];
    Kind k = static_cast<Kind>(i);
    EXPECT_EQ(e.kind, k);
    EXPECT_STREQ(e.name, Recycle_Obj::KindName(k));
    // Compares addresses: Of has to return the row in the table itself, not an equal copy.
    EXPECT_EQ(&EffectKinds::Of(k), &e);
    ASSERT_TRUE(effects.contains(e.name)) << e.name << " has no template section";
    const json& d = effects[e.name];
    // Every frame count and impact frame the data gives can be played.
    if (d.contains("animations"))
      for (auto& [animName, a] : d["animations"].items()) {
        EXPECT_GT(a.value("frames", 0), 0) << e.name << "/" << animName;
        // Frames count from 0, so with 4 frames the last valid impact frame is 3. No impact frame
        // reads as -1 and passes, while a missing frame count reads as 0 and fails the check
        // above.
        EXPECT_LT(a.value("impactFrame", -1), a.value("frames", 0)) << e.name << "/" << animName;
      }
    eng::GameObject* tpl = prefabs.effects[i].get();
    if (!e.built()) {
      // Builds a comma-separated list, with no comma before the first name.
      notBuilt += (notBuilt.empty() ? "" : ",") + std::string(e.name);
      EXPECT_EQ(tpl, nullptr) << e.name;
      // An unbuilt slot has no template to copy, so the pool must answer null instead of an empty
      // object.
      EXPECT_EQ(side.pool->GetObject(k), nullptr) << e.name;
      // The parts the data names build, ready for the effect's class.
      eng::GameObject* scratch = eng::GameObject::Create(e.name, root);
      EffectParts parts(scratch, d);
      if (d.contains("animations"))
        for (auto& [animName, a] : d["animations"].items()) parts.Anim(animName);
      if (d.contains("parts"))
        for (auto& part : d["parts"]) parts.Piece(part.get<std::string>());
      EXPECT_EQ(parts.Collider() != nullptr, !ShapeOf(d).empty());
      // The helper expects impact messages to go to the root it is given, so EffectParts has to
      // aim them at scratch.
      ExpectAnimationsMatch(scratch, d, e.name);
      ExpectPartsPresent(scratch, d, e.name);
      continue;
    }
    // Leaves the whole test, so the slots after this one go unchecked.
    ASSERT_NE(tpl, nullptr) << e.name;
    auto* r = tpl->GetComponent<Recycle_Obj>();
    ASSERT_NE(r, nullptr) << e.name;
    EXPECT_EQ(r->objName, k);
    // A pooled copy is what a board hands out.
    eng::GameObject* go = side.pool->GetObject(k);
    ASSERT_NE(go, nullptr) << e.name;
    EXPECT_EQ(go->GetComponent<Recycle_Obj>()->objName, k);
    ExpectAnimationsMatch(tpl, d, e.name);
    ExpectPartsPresent(tpl, d, e.name);
    std::string shape = ShapeOf(d);
    auto* circle = tpl->GetComponent<eng::CircleCollider2D>();
    auto* box = tpl->GetComponent<eng::BoxCollider2D>();
    // The two checks together also rule out an extra collider: with no shape in the data, both
    // pointers must be null.
    EXPECT_EQ(circle != nullptr, shape == "circle") << e.name;
    EXPECT_EQ(box != nullptr, shape == "box") << e.name;
    // Only circles have their size and disabled state checked here; for a box, presence is enough.
    if (circle) {
      EXPECT_FLOAT_EQ(circle->radius, d["collider"]["circle"].get<float>());
      EXPECT_FALSE(circle->enabled()) << "a trigger waits for its effect's Play";
    }
  }
  // Goes into the test report for information; an unbuilt effect is not a failure.
  RecordProperty("not_built", notBuilt);
}

TEST(EffectTemplateData, TriggerShapesAreTheOnesTheEffectsUse) {
  const json effects = Effects();
  struct Case {
    const char* name;
    const char* shape;
  };
  // Written out by hand on purpose: the slot test takes its expected shapes from the data and
  // would follow a changed entry, whereas this list would not.
  const std::vector<Case> cases = {
      {"Fire_Explosion", "circle"}, {"Fire_Explosion01", "circle"}, {"Wk_BobyBoom", "circle"}, {"Trap", "circle"},
      {"Mine", "circle"},           {"FireMine", "circle"},         {"FireFlame40", "circle"}, {"Smoke_Gas", "circle"},
      {"Spike", "circle"},          {"Magnet", "circle"},           {"Conveyor", "box"},       {"Barricade", "circle"},
      {"SpikeBarricade", "circle"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShapeOf(effects[c.name]), c.shape) << c.name;
  // The effects that play named animations have them, each with the frame at which it lands.
  const std::vector<std::pair<const char*, std::vector<const char*>>> named = {
      {"Trap", {"TrapReady", "TrapAttack"}},
      {"Flame34", {"Start", "Keep", "End"}},
      {"Smoke_Gas", {"GasStart", "GasIdle"}},
      {"Punch", {"Boom", "Stun"}},
      {"Poison", {"Ani"}},
      {"Impact", {"Ani"}},
  };
  for (const auto& [name, anims] : named) {
    int impacts = 0;
    for (const char* a : anims) {
      // Guards the lookup below, because indexing a const json with a key it lacks is undefined.
      ASSERT_TRUE(effects[name]["animations"].contains(a)) << name << "/" << a;
      impacts += effects[name]["animations"][a].contains("impactFrame");
    }
    // The count runs over all the listed animations of an effect: of Trap's two, one must carry
    // the impact frame and the other must not.
    EXPECT_EQ(impacts, 1) << name << " has one impact frame";
  }
}

TEST_F(BattleFixture, AnExplosionSwitchesATriggerOfAnyShape) {
  eng::GameObject* go = eng::GameObject::Create("BoxBlast", root);
  auto* box = go->AddComponent<eng::BoxCollider2D>();
  // Starts disabled, as the templates' circles do, so that the switch made by Play can be seen.
  box->set_enabled(false);
  auto* f = go->AddComponent<Fire_Explosion>();
  // The object comes from no template, so its animation is built here from a minimal section and
  // handed over before Play.
  f->uiAni = EffectParts(go, json{{"frames", 4}}).Anim("Ani");
  f->Play();
  // No physics step runs in this test, so the collider's state can only come from Play and Stop
  // themselves.
  EXPECT_TRUE(box->enabled());
  f->Stop();
  EXPECT_FALSE(box->enabled());
}
