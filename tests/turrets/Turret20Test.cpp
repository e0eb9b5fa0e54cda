#include "tests/turrets/KindFixture.h"
#include "turrets/Turret20.h"

class Turret20Test : public KindFixture {
 protected:
  // Hits in `steps` steps on one far monster, the turret held in rage (or calm) throughout.
  int HitsIn(float rageInterval, bool rage, int steps) {
    Kind(20, {.atk = 1, .buff00 = rage ? 0.0f : 1000.0f, .buff01 = 1000.0f, .param00 = rageInterval});
    auto* t = Turret<Turret20>(4);
    Monster* m = Mob(5.0f, 100000);
    Step(steps);
    EXPECT_EQ(t->isHulk, rage);
    return 100000 - m->hp;
  }
};

TEST_F(Turret20Test, RageFiresOnTheShorterIntervalOnly) {
  struct Case {
    float rageInterval;
    bool rage;
    int minHits, maxHits;  // in 6 s with a 1 s interval
  };
  const std::vector<Case> cases = {
      {0.3f, false, 5, 6},   // calm: every 1 s
      {0.3f, true, 17, 20},  // rage: every 0.3 s
      {2.0f, true, 5, 6},    // a longer rage interval changes nothing
  };
  for (const auto& c : cases) {
    SetUp();
    int hits = HitsIn(c.rageInterval, c.rage, 300);
    EXPECT_GE(hits, c.minHits) << c.rageInterval << (c.rage ? " rage" : " calm");
    EXPECT_LE(hits, c.maxHits) << c.rageInterval << (c.rage ? " rage" : " calm");
    TearDown();
  }
  SetUp();
}
