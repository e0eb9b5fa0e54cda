/*
 * Lets the turret fire from its own timer by stepping the board, and checks the volley size, a
 * shot without targets and the hold during a drag.
 */
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "tests/turrets/KindFixture.h"
#include "turrets/Turret36.h"

using K = Recycle_Obj::OBJ_NAME;

class Turret36Test : public KindFixture {};

TEST_F(Turret36Test, TheVolleyIsAsLargeAsTheMergeLevel) {
  for (int merge : {1, 4, 10}) {
    SetUp();
    // With an attack of 1, the HP lost equals the number of hits.
    Kind(36, {.atk = 1});
    Turret(4, 1, merge);
    Monster* m = Mob(5.0f);
    Step(70);
    EXPECT_EQ(1000 - m->hp, merge) << "merge " << merge;
    TearDown();
  }
  SetUp();
}

TEST_F(Turret36Test, WithNoMonstersTheMuzzlePlaysAndTheTimerRestarts) {
  Kind(36);
  auto* t = Turret<Turret36>(4);
  ASSERT_NE(t, nullptr);
  Step(51);
  // Time is 0 only on the step that restarts it, so the count of 51 is exact.
  EXPECT_EQ(t->time, 0);
  ASSERT_TRUE(t->mFire);
  EXPECT_TRUE(t->mFire->isPlaying());
  EXPECT_EQ(Playing(K::Bullet), 0);
}

TEST_F(Turret36Test, ADraggedTurretHoldsItsTimer) {
  Kind(36);
  auto* t = Turret<Turret36>(4);
  Step(10);
  float held = t->time;
  t->isTouchMove = true;
  Step(100);
  EXPECT_EQ(t->time, held);
}
