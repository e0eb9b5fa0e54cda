/*
 * Checks which monsters a hit chains to: those whose type differs from the target's, taken in list
 * order from the second entry on. Chained monsters take buff00 and the target takes the plain
 * attack.
 */
#include "tests/turrets/KindFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class Turret37Test : public KindFixture {};

TEST_F(Turret37Test, TheChainRunsInListOrderThroughOtherTypesSkippingTheFirstEntry) {
  Kind(37, {.buff00 = 30});
  TurretBase* t = Turret(4);
  // Its type differs from the target's, so only its place in the list keeps it out.
  Monster* first = Mob(9.0f, 1000, 2);   // list position 0: never chained
  Monster* other = Mob(2.0f, 1000, 2);   // chained
  Monster* target = Mob(7.0f, 1000, 1);  // the target's type: not chained
  Monster* same = Mob(3.0f, 1000, 1);
  Monster* third = Mob(5.0f, 1000, 3);  // chained
  t->Boom(target->gameObject());
  EXPECT_TRUE(Hits(first).empty());
  EXPECT_EQ(Hits(other), (HitList{{1, 30}}));
  EXPECT_TRUE(Hits(same).empty());
  EXPECT_EQ(Hits(third), (HitList{{1, 30}}));
  EXPECT_EQ(Hits(target), (HitList{{0, 100}}));
  EXPECT_EQ(Playing(K::Line_Spark1), 1);  // from the first chained to the second
  // One on each of the two chained monsters and one on the target.
  EXPECT_EQ(Playing(K::Spark1), 3);
}

TEST_F(Turret37Test, WhenEveryMonsterSharesTheTypeThereIsNoChain) {
  Kind(37, {.buff00 = 30});
  TurretBase* t = Turret(4);
  Monster* a = Mob(6.0f);
  Monster* target = Mob(4.0f);
  t->Boom(target->gameObject());
  EXPECT_TRUE(Hits(a).empty());
  EXPECT_EQ(Hits(target), (HitList{{0, 100}}));
  EXPECT_EQ(Playing(K::Line_Spark1), 0);
  EXPECT_EQ(Playing(K::Spark1), 1);
}
