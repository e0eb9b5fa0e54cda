/*
 * Checks that a monster of type 2 takes 2 * 100 as one skill hit, while type 1 and the boss take
 * the plain 100.
 */
#include "tests/turrets/KindFixture.h"

class Turret38Test : public KindFixture {};

TEST_F(Turret38Test, TypeTwoTakesTwiceTheAttackInSkillColour) {
  Kind(38);
  TurretBase* t = Turret(4);
  Monster* two = Mob(5.0f, 1000, 2);
  Monster* one = Mob(6.0f, 1000, 1);
  Monster* boss = Mob(7.0f, 1000, Monster::kBossType);
  for (Monster* m : {two, one, boss}) t->Boom(m->gameObject());
  EXPECT_EQ(Hits(two), (HitList{{1, 200}}));
  EXPECT_EQ(Hits(one), (HitList{{0, 100}}));
  EXPECT_EQ(Hits(boss), (HitList{{0, 100}}));
}
