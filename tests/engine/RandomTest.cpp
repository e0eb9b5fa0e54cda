/*
 * Checks eng::RandomGenerator and the shared eng::Random source, using fixed seeds throughout so
 * that a failure repeats on the next run. Each test seeds its own generators and never relies on
 * draws made by another test. The shared source is static state, so the test that uses it calls
 * InitState before drawing. Range is tried in two overloads that differ at the upper end: the int
 * form excludes max, the float form can return it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

// Seeds whose first draw has its top 24 bits all set or all clear (found by a search over the
// generator, which is fully specified): they reach the ends of the float ranges exactly.
constexpr uint32_t kSeedFirstValueOne = 2168589;
constexpr uint32_t kSeedFirstValueZero = 7343654;

TEST(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
  eng::RandomGenerator a(42), b(42), c(43);
  std::vector<uint32_t> sa, sb, sc;
  for (int i = 0; i < 1000; ++i) {
    sa.push_back(a.NextU32());
    sb.push_back(b.NextU32());
    sc.push_back(c.NextU32());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);

  // The shared source: seeding again replays the same draws.
  eng::Random::InitState(7);
  std::vector<float> first;
  // The argument types pick the overload, so each sum mixes one float draw and one int draw and
  // the replay covers both kinds.
  for (int i = 0; i < 100; ++i) first.push_back(eng::Random::Range(-1.0f, 1.0f) + eng::Random::Range(0, 10));
  eng::Random::InitState(7);
  std::vector<float> again;
  for (int i = 0; i < 100; ++i) again.push_back(eng::Random::Range(-1.0f, 1.0f) + eng::Random::Range(0, 10));
  EXPECT_EQ(first, again);
  EXPECT_EQ(eng::Random::seed(), 7u);
}

TEST(RandomTest, KnownValuesKeepRunsRepeatableAcrossBuilds) {
  // A change of algorithm would silently change every seeded run; pin the first draws of
  // xoshiro128** seeded through splitmix32.
  eng::RandomGenerator g(1);
  EXPECT_EQ(g.NextU32(), 2442144158u);
  EXPECT_EQ(g.NextU32(), 3238099751u);
  EXPECT_EQ(g.NextU32(), 3819917871u);
  eng::RandomGenerator z(0);
  EXPECT_NE(z.NextU32() | z.NextU32(), 0u) << "seed 0 must not give a dead state";
}

struct IntCase {
  int min, max;
};

class RandomIntRangeTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(RandomIntRangeTest, IntsFallInMinInclusiveMaxExclusiveAndReachEveryValue) {
  auto [lo, hi] = GetParam();
  eng::RandomGenerator g(99);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    int v = g.Range(lo, hi);
    // An empty or reversed range such as {5, 5} or {5, 3} must give min on each draw.
    if (hi <= lo) {
      ASSERT_EQ(v, lo);
    } else {
      ASSERT_GE(v, lo);
      ASSERT_LT(v, hi);
    }
    seen.insert(v);
  }
  // The span is computed in long long because INT_MAX - INT_MIN overflows int. Only spans up to 20
  // are checked for full coverage: 5000 draws are ample for 20 values but hopeless for the widest
  // case.
  if (hi > lo && static_cast<long long>(hi) - lo <= 20) {
    EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(hi) - lo);
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntCase{0, 1}, IntCase{0, 2}, IntCase{-3, 3}, IntCase{10, 30}, IntCase{5, 5},
                                           IntCase{5, 3}, IntCase{INT_MIN, INT_MAX}, IntCase{INT_MAX - 1, INT_MAX},
                                           IntCase{INT_MIN, INT_MIN + 2}));

TEST(RandomTest, FloatsStayInsideTheClosedRangeAndReachBothEnds) {
  eng::RandomGenerator g(5);
  for (int i = 0; i < 10000; ++i) {
    float v = g.Range(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
    float u = g.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  struct End {
    float min, max;
  };
  for (End e : {End{0.1f, 0.3f}, End{-2.5f, 7.25f}, End{0, 1}, End{1e-3f, 1e7f}, End{3, 3}}) {
    // Fresh generators for each range, since only the first draw after these seeds is an extreme
    // one.
    eng::RandomGenerator top(kSeedFirstValueOne), bottom(kSeedFirstValueZero);
    EXPECT_EQ(top.Range(e.min, e.max), e.max) << e.min << ".." << e.max;
    EXPECT_EQ(bottom.Range(e.min, e.max), e.min) << e.min << ".." << e.max;
  }
  eng::RandomGenerator top(kSeedFirstValueOne), bottom(kSeedFirstValueZero);
  EXPECT_EQ(top.Value(), 1.0f);
  EXPECT_EQ(bottom.Value(), 0.0f);
}

TEST(RandomTest, ReversedFloatRangeStaysBetweenItsEnds) {
  eng::RandomGenerator g(8);
  for (int i = 0; i < 1000; ++i) {
    float v = g.Range(5.0f, -5.0f);
    ASSERT_LE(v, 5.0f);
    ASSERT_GE(v, -5.0f);
  }
}

TEST(RandomTest, IntDrawsAreRoughlyUniform) {
  eng::RandomGenerator g(2024);
  int counts[6] = {};
  const int n = 60000;
  for (int i = 0; i < n; ++i) ++counts[g.Range(0, 6)];
  // Each of the 6 values is expected 10000 times, give or take 1000. The standard deviation is
  // about 91, so only a real bias gets that far.
  for (int c : counts) EXPECT_NEAR(c, n / 6, n / 60);
}

}  // namespace
