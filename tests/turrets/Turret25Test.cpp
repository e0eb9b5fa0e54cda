/*
 * Hits one monster per case and checks that a critical joins param00 percent of its current HP to
 * the attack in a single hit, while a boss takes the attack alone.
 */
#include "tests/turrets/KindFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class Turret25Test : public KindFixture {};

TEST_F(Turret25Test, ACriticalAddsAShareOfTheHpLeftExceptOnBosses) {
  struct Case {
    float chance;
    int type;
    HitList hits;
    int blood;
  };
  const std::vector<Case> cases = {
      {100, 1, {{1, 150}}, 1},                  // 10 % of 1000 left + 50
      {0, 1, {{0, 50}}, 0},                     // no critical
      {100, Monster::kBossType, {{0, 50}}, 0},  // a boss never takes it
  };
  for (const auto& c : cases) {
    SetUp();
    Kind(25, {.atk = 50, .buff00 = c.chance, .param00 = 10});
    TurretBase* t = Turret(4);
    Monster* m = Mob(5.0f, 1000, c.type);
    t->Boom(m->gameObject());
    EXPECT_EQ(Hits(m), c.hits) << c.chance << " type " << c.type;
    EXPECT_EQ(Playing(K::Blood), c.blood);
    TearDown();
  }
  // gtest calls TearDown after the body, so the loop must leave a fixture standing.
  SetUp();
}
