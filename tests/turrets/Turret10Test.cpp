/*
 * Checks that a hit by kind 10 drops an explosion, even a killing hit, and that the explosion
 * hurts the monster it touches but not a distant one.
 */
#include "tests/turrets/KindFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class Turret10Test : public KindFixture {};

TEST_F(Turret10Test, EveryHitDropsAnExplosionThatHurtsWhatItTouches) {
  Kind(10, {.buff00 = 55.7f});
  TurretBase* t = Turret(4);
  t->isTouchMove = true;
  Monster* target = Mob(5.0f);
  Monster* far = Mob(9.0f);
  t->Boom(target->gameObject());
  EXPECT_EQ(Playing(K::Fire_Explosion01), 1);
  // One step lets the explosion touch the target; its 55.7 is cut to 55.
  Step();
  EXPECT_EQ(Hits(target), (HitList{{0, 100}, {1, 55}}));
  EXPECT_TRUE(Hits(far).empty());
}

TEST_F(Turret10Test, TheExplosionComesAlsoWhenTheHitKills) {
  Kind(10, {.buff00 = 50});
  TurretBase* t = Turret(4);
  Monster* target = Mob(5.0f, 60);
  t->Boom(target->gameObject());
  EXPECT_TRUE(target->mIsDeath);
  EXPECT_EQ(Playing(K::Fire_Explosion01), 1);
}
