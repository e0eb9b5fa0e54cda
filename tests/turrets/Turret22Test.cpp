#include "tests/turrets/KindFixture.h"
#include "turrets/Turret22.h"

// Kinds 22, 49 and 58 hold two random targets; 22 and 49 fire one bullet at each, 58 two.
class TwoTargetKindsTest : public KindFixture {};

TEST_F(TwoTargetKindsTest, WithOneMonsterEveryBarrelFiresAtIt) {
  struct Case {
    int kind, bulletsPerVolley;
  };
  for (const Case& c : {Case{22, 2}, Case{49, 2}, Case{58, 4}}) {
    SetUp();
    Kind(c.kind, {.atk = 1});
    Turret(4);
    Monster* m = Mob(5.0f);
    // One volley: the timer passes 1 s at step 51; the bullets land a few steps later.
    Step(70);
    EXPECT_EQ(1000 - m->hp, c.bulletsPerVolley) << "kind " << c.kind;
    TearDown();
  }
  SetUp();
}

TEST_F(TwoTargetKindsTest, TheTimerRunsOutAndRestartsOnAnEmptyBoard) {
  for (int kind : {22, 49, 58}) {
    SetUp();
    Kind(kind);
    TurretBase* t = Turret(4);
    Step(40);
    EXPECT_NEAR(t->time, 0.8f, 1e-3) << kind;
    Step(20);
    EXPECT_LT(t->time, 0.25f) << kind;
    EXPECT_EQ(Playing(Recycle_Obj::OBJ_NAME::Bullet), 0) << kind;
    TearDown();
  }
  SetUp();
}

TEST_F(TwoTargetKindsTest, BothTargetsStayUntilTheirMonsterIsGone) {
  Kind(22, {.atk = 1});
  TurretBase* t = Turret(4);
  std::vector<Monster*> ms;
  for (int i = 0; i < 6; ++i) ms.push_back(Mob(1.0f + static_cast<float>(i)));
  Step();
  auto* tw = dynamic_cast<Turret22*>(t);
  ASSERT_NE(tw, nullptr);
  eng::GameObject* a = tw->mTarget1.get();
  eng::GameObject* b = tw->mTarget2.get();
  ASSERT_TRUE(a && b);
  Step(120);
  EXPECT_EQ(tw->mTarget1.get(), a);
  EXPECT_EQ(tw->mTarget2.get(), b);
  a->GetComponent<Monster>()->Damage(100000, 0);
  Step();
  EXPECT_NE(tw->mTarget1.get(), a);
  // The second keeps its monster unless the first's new draw took the same one.
  if (tw->mTarget1.get() != b) {
    EXPECT_EQ(tw->mTarget2.get(), b);
  }
}
