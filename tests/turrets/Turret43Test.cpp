/*
 * Checks the chain that runs from the target to the monsters behind it on the path. Each link
 * takes buff00, the target included, and the plain attack on the target lands after the chain.
 */
#include "tests/turrets/KindFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class Turret43Test : public KindFixture {};

TEST_F(Turret43Test, TheChainReachesTwoMonstersBehindTheTarget) {
  Kind(43, {.buff00 = 25});
  TurretBase* t = Turret(4);
  Monster* ahead = Mob(8.0f);
  Monster* target = Mob(6.0f);
  Monster* second = Mob(4.0f);
  Monster* third = Mob(2.0f);
  // Also behind the target, but the chain ends after three monsters: 6, 4 and 2.
  Monster* fourth = Mob(1.0f);
  t->Boom(target->gameObject());
  EXPECT_TRUE(Hits(ahead).empty());
  EXPECT_EQ(Hits(target), (HitList{{1, 25}, {0, 100}}));
  EXPECT_EQ(Hits(second), (HitList{{1, 25}}));
  EXPECT_EQ(Hits(third), (HitList{{1, 25}}));
  EXPECT_TRUE(Hits(fourth).empty());
  // Lines join neighbours in the chain, so three struck monsters give two lines.
  EXPECT_EQ(Playing(K::Line_Spark2), 2);
  EXPECT_EQ(Playing(K::Spark2), 3);
}

TEST_F(Turret43Test, ShortChains) {
  struct Case {
    std::vector<float> behind;  // progress of the monsters behind the target at 6
    int lines;
  };
  for (const Case& c : {Case{{}, 0}, Case{{3.0f}, 1}}) {
    SetUp();
    Kind(43, {.buff00 = 25});
    TurretBase* t = Turret(4);
    Monster* target = Mob(6.0f);
    std::vector<Monster*> others;
    for (float p : c.behind) others.push_back(Mob(p));
    t->Boom(target->gameObject());
    // With nobody behind it the target is spared the chain strike as well and takes only the
    // attack.
    HitList expected = c.behind.empty() ? HitList{{0, 100}} : HitList{{1, 25}, {0, 100}};
    EXPECT_EQ(Hits(target), expected);
    for (Monster* o : others) EXPECT_EQ(Hits(o), (HitList{{1, 25}}));
    EXPECT_EQ(Playing(K::Line_Spark2), c.lines);
    TearDown();
  }
  SetUp();
}

TEST_F(Turret43Test, AMonsterKilledByTheChainStillPassesItOn) {
  Kind(43, {.buff00 = 25});
  TurretBase* t = Turret(4);
  Monster* target = Mob(6.0f);
  // Its 10 HP are less than the strike of 25, so it dies in the middle of the chain.
  Monster* second = Mob(4.0f, 10);
  Monster* third = Mob(2.0f);
  t->Boom(target->gameObject());
  EXPECT_TRUE(second->mIsDeath);
  EXPECT_EQ(Hits(third), (HitList{{1, 25}}));
}
