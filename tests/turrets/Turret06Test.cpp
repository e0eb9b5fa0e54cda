/*
 * Checks the lightning that kind 6 sends from its target to the monster behind it on the path. A
 * hit is fired by hand with Boom, and the recorded hits and playing effects are then read back.
 * Lightning reaches the target before the plain hit, and the monster behind takes seven tenths of
 * it.
 */
#include "tests/turrets/KindFixture.h"
#include "turrets/Turret06.h"

using K = Recycle_Obj::OBJ_NAME;

class Turret06Test : public KindFixture {};

TEST_F(Turret06Test, LightningRunsBackToTheMonsterBehindNeverAhead) {
  Kind(6, {.buff00 = 10});
  TurretBase* t = Turret(4);
  Monster* ahead = Mob(7.0f);
  Monster* target = Mob(5.0f);
  Monster* behind = Mob(3.0f);
  t->Boom(target->gameObject());
  EXPECT_EQ(Hits(target), (HitList{{1, 10}, {0, 100}}));
  EXPECT_EQ(Hits(behind), (HitList{{1, 7}}));
  EXPECT_TRUE(Hits(ahead).empty());
  EXPECT_EQ(Playing(K::Line_Spark1), 1);
  EXPECT_EQ(Playing(K::Spark1), 2);
}

TEST_F(Turret06Test, WithNoMonsterBehindOnlyTheHitAndItsSpark) {
  Kind(6, {.buff00 = 10});
  TurretBase* t = Turret(4);
  Monster* last = Mob(1.0f);
  Mob(6.0f);
  t->Boom(last->gameObject());
  EXPECT_EQ(Hits(last), (HitList{{0, 100}}));
  EXPECT_EQ(Playing(K::Line_Spark1), 0);
  EXPECT_EQ(Playing(K::Spark1), 1);
}

TEST_F(Turret06Test, ATargetKilledByTheLightningTakesNoFurtherHit) {
  Kind(6, {.buff00 = 10});
  TurretBase* t = Turret(4);
  Monster* target = Mob(5.0f, 8);
  Mob(3.0f);
  t->Boom(target->gameObject());
  // Eight hit points are fewer than the lightning's 10, so the target is dead before the plain 100
  // comes, and no second hit is recorded.
  EXPECT_TRUE(target->mIsDeath);
  EXPECT_EQ(Hits(target), (HitList{{1, 10}}));
}

TEST_F(Turret06Test, MergeAndSpLevelsFeedTheLightning) {
  struct Case {
    int merge, sp;
    int lightning, second, atk;
  };
  // Merge grows Buff00 by 5 a level; SP grows it by 10 a level and the attack by 100.
  const std::vector<Case> cases = {{1, 1, 10, 7, 100}, {3, 1, 20, 14, 100}, {1, 3, 30, 21, 200}, {3, 3, 40, 28, 200}};
  // Level 1 adds nothing: merge 3 gives 10 + 2 * 5 = 20, SP 3 gives 10 + 2 * 10 = 30, and both
  // together give 40, with 28 for the monster behind.
  for (const auto& c : cases) {
    SetUp();
    Kind(6, {.buff00 = 10, .mergeParam = "Buff00", .mergeT = 5, .spParam = "Buff00", .spT = 10});
    TurretBase* t = Turret(4, 1, c.merge, c.sp);
    Monster* target = Mob(5.0f);
    Monster* behind = Mob(3.0f);
    t->Boom(target->gameObject());
    EXPECT_EQ(Hits(target), (HitList{{1, c.lightning}, {0, c.atk}})) << c.merge << "/" << c.sp;
    EXPECT_EQ(Hits(behind), (HitList{{1, c.second}})) << c.merge << "/" << c.sp;
    TearDown();
  }
  SetUp();
}
