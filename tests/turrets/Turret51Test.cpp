/*
 * Checks that a hit also strikes the other monsters of the target's type for buff00, cut to a
 * whole number, and that the target itself takes just the attack.
 */
#include "tests/turrets/KindFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class Turret51Test : public KindFixture {};

TEST_F(Turret51Test, EveryOtherMonsterOfTheTypeIsStruckFirst) {
  Kind(51, {.buff00 = 45.5f});
  TurretBase* t = Turret(4);
  Monster* a = Mob(2.0f, 1000, 2);
  Monster* target = Mob(4.0f, 1000, 1);
  // Its death must not end the round of strikes: c, later in the list, is still hit.
  Monster* b = Mob(6.0f, 30, 1);  // killed by the strike
  Monster* c = Mob(8.0f, 1000, 1);
  t->Boom(target->gameObject());
  EXPECT_TRUE(Hits(a).empty());
  EXPECT_TRUE(b->mIsDeath);
  EXPECT_EQ(Hits(b), (HitList{{1, 45}}));
  EXPECT_EQ(Hits(c), (HitList{{1, 45}}));
  EXPECT_EQ(Hits(target), (HitList{{0, 100}}));
  EXPECT_EQ(Playing(K::Wk_Twins), 3);  // on b, c and the target
}

TEST_F(Turret51Test, TheOnlyOneOfItsTypeTakesThePlainHitAndNoFlash) {
  Kind(51, {.buff00 = 45});
  TurretBase* t = Turret(4);
  Mob(2.0f, 1000, 2);
  Monster* target = Mob(4.0f, 1000, 1);
  t->Boom(target->gameObject());
  EXPECT_EQ(Hits(target), (HitList{{0, 100}}));
  // The target flashes only when another monster shares its type.
  EXPECT_EQ(Playing(K::Wk_Twins), 0);
}
