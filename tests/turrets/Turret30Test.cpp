/*
 * Checks that the factor loses its fraction before it multiplies the attack of 100: 2.9 counts as
 * 2, and 0.5 still lands a hit of 0.
 */
#include "tests/turrets/KindFixture.h"

class Turret30Test : public KindFixture {};

TEST_F(Turret30Test, TheAttackIsMultipliedByTheWholeFactor) {
  struct Case {
    float factor;
    int damage;
  };
  for (const Case& c : {Case{0.5f, 0}, Case{1, 100}, Case{2.9f, 200}, Case{3, 300}}) {
    SetUp();
    Kind(30, {.buff01 = c.factor});
    TurretBase* t = Turret(4);
    Monster* m = Mob(5.0f);
    t->Boom(m->gameObject());
    EXPECT_EQ(Hits(m), (HitList{{1, c.damage}})) << c.factor;
    TearDown();
  }
  SetUp();
}
