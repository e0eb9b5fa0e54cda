/*
 * Checks that kind 16 multiplies its attack against a boss, 100 * 2.5 = 250 as a skill hit, while
 * another monster type takes the plain 100.
 */
#include "tests/turrets/KindFixture.h"

class Turret16Test : public KindFixture {};

TEST_F(Turret16Test, BossesTakeTheFactorInSkillColourOthersThePlainHit) {
  Kind(16, {.buff00 = 2.5f});
  TurretBase* t = Turret(4);
  Monster* boss = Mob(5.0f, 1000, Monster::kBossType);
  Monster* other = Mob(6.0f, 1000, 2);
  t->Boom(boss->gameObject());
  t->Boom(other->gameObject());
  EXPECT_EQ(Hits(boss), (HitList{{1, 250}}));
  EXPECT_EQ(Hits(other), (HitList{{0, 100}}));
}
