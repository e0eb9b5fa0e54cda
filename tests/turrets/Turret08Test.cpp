/*
 * Checks the wind that a hit by kind 8 can start: it halves the time between shots, runs out on
 * its own clock and is not prolonged by further hits. Shots fired by the stepped turret measure
 * the rate, while hand-fired hits measure the clock.
 */
#include "tests/turrets/KindFixture.h"
#include "turrets/Turret08.h"

class Turret08Test : public KindFixture {
 protected:
  // Hits on one monster in `steps` steps.
  int HitsIn(float chance, int steps) {
    Kind(8, {.atk = 1, .buff00 = chance, .buff01 = 1000});
    Turret(4);
    Monster* m = Mob(5.0f, 100000);
    Step(steps);
    return 100000 - m->hp;
  }
};

TEST_F(Turret08Test, TheWindHalvesTheIntervalAndChanceZeroNeverStartsIt) {
  int calm = HitsIn(0, 500);
  auto* t = dynamic_cast<Turret08*>(board().GetTurrets()[0]);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->isWind);
  TearDown();
  SetUp();
  int windy = HitsIn(100, 500);
  // 1 s between shots: 9 in 10 s; in the wind after the first hit, 0.5 s.
  EXPECT_EQ(calm, 9);
  // The first shot comes after about 1 s, leaving 9 s at 0.5 s a shot, which gives up to 19 hits.
  EXPECT_GE(windy, 17);
  EXPECT_LE(windy, 19);
}

TEST_F(Turret08Test, TheWindEndsAfterItsTimeEvenWhileDragged) {
  Kind(8, {.buff00 = 100, .buff01 = 1.0f});
  auto* t = Turret<Turret08>(4);
  Monster* m = Mob(5.0f, 100000);
  t->Boom(m->gameObject());
  EXPECT_TRUE(t->isWind);
  EXPECT_EQ(t->addSpeed, 0.5f);
  t->isTouchMove = true;
  Step(48);
  EXPECT_TRUE(t->isWind);
  Step(4);
  EXPECT_FALSE(t->isWind);
  EXPECT_EQ(t->addSpeed, 1.0f);
}

TEST_F(Turret08Test, AHitDuringTheWindNeitherRollsNorLengthensIt) {
  Kind(8, {.buff00 = 100, .buff01 = 1.0f});
  auto* t = Turret<Turret08>(4);
  t->isTouchMove = true;
  Monster* m = Mob(5.0f, 100000);
  t->Boom(m->gameObject());
  Step(30);
  t->Boom(m->gameObject());
  // 30 steps of 0.02 s make 0.6 s; a restarted wind would read zero here.
  EXPECT_NEAR(t->mWindTime, 0.6f, 1e-4);
}
