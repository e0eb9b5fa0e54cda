// Traps and mines on the path: a monster walking in sets them off once, later ones pass, and
// the pool hands the same object out again once it has stopped.
#include "battle/effects/Fire_Explosion.h"
#include "battle/effects/Wk_BoobyTrap.h"
#include "battle/effects/Wk_FireFlame40.h"
#include "battle/effects/Wk_FireMine.h"
#include "battle/effects/Wk_Mine.h"
#include "battle/effects/Wk_Trap.h"
#include "tests/battle/effects/EffectFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class GroundTrapTest : public EffectFixture {};

TEST_F(GroundTrapTest, ATrapArmsThenSpringsOnTheFirstMonsterOnly) {
  auto* trap = Effect<Wk_Trap>(K::Trap, 5);
  ASSERT_NE(trap, nullptr);
  trap->Init(70);
  trap->Play();
  Step(2);
  EXPECT_EQ(trap->mode, 0);
  Step(30);  // the ready animation ends: armed
  EXPECT_EQ(trap->mode, 1);
  Monster* first = MobAt(1);
  Monster* second = MobAt(1);
  MoveTo(first, 5);
  Step(1);
  MoveTo(second, 5);
  Step(1);
  EXPECT_EQ(Hits(first), (HitList{{1, 70}}));
  EXPECT_TRUE(Hits(second).empty()) << "a sprung trap lets the next monster pass";
  EXPECT_EQ(trap->mode, 2);
  Step(30);  // the attack animation ends: back to the pool
  EXPECT_FALSE(trap->IsPlaying);
  EXPECT_EQ(side.pool->GetObject(K::Trap), trap->gameObject()) << "the stopped trap is reused";
}

TEST_F(GroundTrapTest, AMineHurtsOneMonsterThenIgnoresAllUntilPlayedAgain) {
  auto* mine = Effect<Wk_Mine>(K::Mine, 4);
  mine->Init(55);
  mine->Play();
  Monster* a = MobAt(1);
  Monster* b = MobAt(1);
  MoveTo(a, 4);
  MoveTo(b, 4);
  Step(1);
  EXPECT_EQ(Total(a) + Total(b), 55) << "one blast, one monster";
  EXPECT_TRUE(mine->isBoom);
  MoveTo(a, 1);
  Step(1);
  MoveTo(a, 4);
  Step(1);
  EXPECT_EQ(Total(a), 0);
  Step(30);
  EXPECT_FALSE(mine->IsPlaying);
  EXPECT_EQ(side.pool->GetObject(K::Mine), mine->gameObject());
  mine->Init(5);
  mine->Play();
  MoveTo(a, 1);
  MoveTo(b, 1);
  Step(1);
  MoveTo(a, 4);
  Step(1);
  EXPECT_EQ(Total(a), 5) << "played again, it goes off again";
}

TEST_F(GroundTrapTest, AFireMineBurnsBackTowardThePathStart) {
  struct Case {
    int point;
    int pairs;
  };
  for (Case c : {Case{2, 3}, Case{8, 5}, Case{0, 1}}) {
    SetUp();
    auto* mine = Effect<Wk_FireMine>(K::FireMine, c.point);
    mine->Init(&board(), c.point, 30, 4, 1.0f);
    mine->Play();
    Monster* m = MobAt(1);
    MoveTo(m, c.point);
    Step(1);
    EXPECT_TRUE(mine->isAct) << c.point;
    int most = 0;
    for (int i = 0; i < 60 && mine->IsPlaying; ++i) {
      Step(1);
      most = std::max(most, Playing(K::FireFlame40));
    }
    EXPECT_FALSE(mine->IsPlaying);
    EXPECT_EQ(most, c.pairs) << "fire fields from point " << c.point;
    TearDown();
  }
  SetUp();
}

TEST_F(GroundTrapTest, AFireFieldBurnsOneMonsterPerTickAndEndsOnTime) {
  auto* field = Effect<Wk_FireFlame40>(K::FireFlame40, 6);
  field->Init(3, 1.0f);
  Monster* a = MobAt(6);
  Monster* b = MobAt(6);
  field->Play();
  Step(100);
  EXPECT_FALSE(field->IsPlaying);
  // 1 s of field, a tick due after 13 steps of 0.02 s: 3 ticks in all, shared by both monsters.
  EXPECT_EQ(Total(a) + Total(b), 3 * 3);
  EXPECT_EQ(Playing(K::FireFlame40), 0);
}

TEST_F(GroundTrapTest, ABoobyTrapExplodesAfterThreeSecondsOrAtOnceWhereItsMonsterDied) {
  struct Case {
    bool dies;      // the carrier dies after 1 s, moved to point 7 just before
    float blastAt;  // where the other monster stands
    int boomSteps;  // steps until the blast
  };
  for (Case c : {Case{false, 4, 151}, Case{true, 7, 52}}) {
    SetUp();
    Monster* m = MobAt(4);
    auto* bomb = Effect<Wk_BoobyTrap>(K::BoobyTrap, 0);
    bomb->Init(&board(), m->gameObject(), 25);
    bomb->Play();
    Monster* near = MobAt(c.blastAt);
    int steps = 0;
    while (bomb->IsPlaying && steps < 400) {
      if (c.dies && steps == 50) {
        MoveTo(m, 7);
        Step(1);
        ++steps;
        m->Damage(m->hp, 0);
      }
      Step(1);
      ++steps;
    }
    EXPECT_NEAR(steps, c.boomSteps, 1) << c.dies;
    EXPECT_EQ(Playing(K::Wk_BobyBoom), 1) << c.dies;
    Step(2);
    EXPECT_EQ(Total(near), 25) << c.dies << ": the blast lands where the carrier was last seen";
    TearDown();
  }
  SetUp();
}
