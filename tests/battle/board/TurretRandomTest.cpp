#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "battle/board/Player.h"
#include "battle/board/TurretRandom.h"

// Golden vectors of the side generator: both PvP devices and the tutorial's seed 9 depend on
// every bit of this sequence. Seeds 0 and 1 start with the well-known values of this
// subtractive generator; the others pin the negative, smallest and largest seeds.
TEST(TurretRandomTest, FirstSamplesMatchTheGoldenVectors) {
  struct Case {
    int32_t seed;
    std::vector<int32_t> samples;
  };
  const std::vector<Case> cases = {
      {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
      {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
      {9, {919275682, 983747050, 126518148, 1028961564, 578542428}},
      {-5, {726643700, 610783965, 564707973, 1342984399, 995276750}},
      {INT32_MIN, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
      {INT32_MAX, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
  };
  for (const auto& c : cases) {
    TurretRandom r(c.seed);
    for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_EQ(r.Sample(), c.samples[i]) << "seed " << c.seed << " #" << i;
  }
}

TEST(TurretRandomTest, RangesTakeExactlyOneStepWhateverTheRange) {
  TurretRandom a(12345), b(12345);
  for (int i = 0; i < 200; ++i) {
    int32_t r = a.Sample();
    int max = 1 + i % 37;
    int v = b.Next(0, max);
    EXPECT_EQ(v, static_cast<int>(static_cast<double>(r) / TurretRandom::MBIG * max));
    EXPECT_GE(v, 0);
    EXPECT_LT(v, max);
  }
}

TEST(TurretRandomTest, SeedNineDrawsTheTutorialSequence) {
  // The first summon of the tutorial: the slot, then tile pairs x in [0,7), y in [0,9).
  TurretRandom r(9);
  std::vector<int> draws;
  for (int i = 0; i < 7; ++i) draws.push_back(r.Next(0, i == 0 ? 5 : (i % 2 ? 7 : 9)));
  EXPECT_EQ(draws, (std::vector<int>{2, 3, 0, 3, 2, 2, 8}));
}

TEST(TurretRandomTest, TheSideCountsEveryDraw) {
  Player p;
  p.Init(0, "a", 0, 300, 3, 9, 1);
  for (int i = 0; i < 10; ++i) p.RandomTurretIndex(0, 100);
  EXPECT_EQ(p.randCount(), 10);
}
