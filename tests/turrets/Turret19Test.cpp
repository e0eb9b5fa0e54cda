#include "tests/turrets/KindFixture.h"
#include "turrets/Turret19.h"

class Turret19Test : public KindFixture {};

TEST_F(Turret19Test, CalmAndRageTakeTurnsAlsoWhileDragged) {
  Kind(19, {.buff00 = 1.0f, .buff01 = 0.5f});
  auto* t = Turret<Turret19>(4);
  ASSERT_NE(t, nullptr);
  t->isTouchMove = true;
  std::vector<int> switches;  // steps at which the phase changed
  bool was = t->isHulk;
  for (int i = 1; i <= 200 && switches.size() < 3; ++i) {
    Step();
    if (t->isHulk != was) switches.push_back(i);
    was = t->isHulk;
  }
  // Calm until its timer is past 1 s (step 51), rage until past 0.5 s (26 steps more).
  ASSERT_EQ(switches.size(), 3u);
  EXPECT_NEAR(switches[0], 51, 1);
  EXPECT_NEAR(switches[1] - switches[0], 26, 1);
  EXPECT_NEAR(switches[2] - switches[1], 51, 1);
}

TEST_F(Turret19Test, RageDoublesTheHitInSkillColour) {
  Kind(19, {.buff00 = 1.0f, .buff01 = 0.5f});
  auto* t = Turret<Turret19>(4);
  Monster* m = Mob(5.0f);
  t->Boom(m->gameObject());
  t->isHulk = true;
  t->Boom(m->gameObject());
  EXPECT_EQ(Hits(m), (HitList{{0, 100}, {1, 200}}));
}
