/*
 * Checks the spark of kind 23, which strikes the target and the monster behind it for the same
 * amount, and which deals no damage when nobody is behind.
 */
#include "tests/turrets/KindFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class Turret23Test : public KindFixture {};

TEST_F(Turret23Test, TheSparkHitsTheMonsterBehindAndTheTarget) {
  Kind(23, {.buff00 = 40.5f});
  TurretBase* t = Turret(4);
  Monster* target = Mob(5.0f);
  Monster* behind = Mob(3.0f);
  Monster* ahead = Mob(8.0f);
  t->Boom(target->gameObject());
  // The 40.5 is cut to 40 and reaches both monsters in full, with no loss on the way back.
  EXPECT_EQ(Hits(behind), (HitList{{1, 40}}));
  EXPECT_EQ(Hits(target), (HitList{{1, 40}, {0, 100}}));
  EXPECT_TRUE(Hits(ahead).empty());
  EXPECT_EQ(Playing(K::Line_Spark2), 1);
  EXPECT_EQ(Playing(K::Spark2), 2);
}

TEST_F(Turret23Test, WithNobodyBehindOnlyTheAttackAndOneSpark) {
  Kind(23, {.buff00 = 40});
  TurretBase* t = Turret(4);
  Monster* last = Mob(2.0f);
  Mob(6.0f);
  t->Boom(last->gameObject());
  EXPECT_EQ(Hits(last), (HitList{{0, 100}}));
  EXPECT_EQ(Playing(K::Line_Spark2), 0);
  EXPECT_EQ(Playing(K::Spark2), 1);
}
