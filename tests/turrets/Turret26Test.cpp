/*
 * Checks that repeated hits on one monster gain a growing bonus, and that a hit on another monster
 * resets it.
 */
#include "tests/turrets/KindFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class Turret26Test : public KindFixture {};

TEST_F(Turret26Test, HitsInARowOnOneMonsterGrowWithoutACap) {
  Kind(26, {.buff00 = 7.9f});
  TurretBase* t = Turret(4);
  Monster* m = Mob(5.0f, 100000);
  for (int i = 0; i < 4; ++i) t->Boom(m->gameObject());
  // The step loses its fraction before it is multiplied: 7.9 counts as 7, so the fourth hit is 100
  // + 3 * 7 = 121, not 123.
  EXPECT_EQ(Hits(m), (HitList{{0, 100}, {0, 107}, {0, 114}, {0, 121}}));
  EXPECT_EQ(Playing(K::Plus), 3);
}

TEST_F(Turret26Test, AnotherMonsterStartsAgainAndAlternatingBuildsNothing) {
  Kind(26, {.buff00 = 7});
  TurretBase* t = Turret(4);
  Monster* a = Mob(5.0f, 100000);
  Monster* b = Mob(4.0f, 100000);
  for (int i = 0; i < 3; ++i) {
    t->Boom(a->gameObject());
    t->Boom(b->gameObject());
  }
  EXPECT_EQ(Hits(a), (HitList{{0, 100}, {0, 100}, {0, 100}}));
  EXPECT_EQ(Hits(b), (HitList{{0, 100}, {0, 100}, {0, 100}}));
}
