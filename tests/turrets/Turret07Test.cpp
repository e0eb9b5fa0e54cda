#include "tests/turrets/KindFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class Turret07Test : public KindFixture {};

TEST_F(Turret07Test, AHitSetsABurnThatTicksForItsTime) {
  Kind(7, {.buff00 = 30.9f, .buff01 = 1.0f});
  TurretBase* t = Turret(4);
  t->isTouchMove = true;  // no more shots: only the burn
  Monster* m = Mob(5.0f);
  t->Boom(m->gameObject());
  EXPECT_TRUE(m->isFlame);
  EXPECT_EQ(Playing(K::Flame), 1);
  EXPECT_EQ(m->hp, 900);
  // A tick every 0.26 s at 0.02 s steps: three in one second, then the burn ends.
  Step(60);
  EXPECT_EQ(m->hp, 900 - 3 * 30);
  EXPECT_EQ(Playing(K::Flame), 0);
  EXPECT_FALSE(m->isFlame);
}

TEST_F(Turret07Test, ABurningMonsterIsNeitherBurntAgainNorRefreshedButStillHit) {
  Kind(7, {.buff00 = 30, .buff01 = 1.0f});
  TurretBase* t = Turret(4);
  t->isTouchMove = true;
  Monster* m = Mob(5.0f);
  t->Boom(m->gameObject());
  Step(40);
  int before = m->hp;
  t->Boom(m->gameObject());
  EXPECT_EQ(m->hp, before - 100);
  EXPECT_EQ(Playing(K::Flame), 1);
  // The first burn ends on its own clock: no fourth tick from a refresh.
  Step(20);
  EXPECT_EQ(m->hp, before - 100);
  EXPECT_EQ(Playing(K::Flame), 0);
}
