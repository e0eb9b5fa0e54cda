#include <gtest/gtest.h>

#include <cmath>

#include "turrets/TurretBase.h"

TEST(TurretBaseTest, FormulaCodes) {
  struct Case {
    int code;
    float L, B, T;
    bool writes;
    float bonus;
  };
  const std::vector<Case> cases = {
      {0, 3, 10, 2, true, 0},                              // never lowers: T >= 0 gives 0
      {0, 3, 10, -2, true, 6},                             // about L * -T for T < 0
      {1, 1, 10, 5, true, 0},                              // level 1: no bonus
      {1, 4, 10, 5, true, 15},                             // (L - 1) * T
      {1, 3, 10, -2, true, -4},                            // a negative T lowers the value
      {2, 2, 10, 1.5f, true, 5},                           // value + bonus = B * T * (L - 1)
      {2, 3, 10, 1.5f, true, 20}, {3, 2, 10, 5, true, 1},  // B / (L * T)
      {3, 2, 10, 0, false, 0},                             // no division by zero: no bonus
      {7, 2, 10, 5, false, 0},                             // unknown code: nothing written
  };
  for (const auto& c : cases) {
    float out = -99;
    EXPECT_EQ(TurretBase::Formula(c.code, c.L, c.B, c.T, out), c.writes) << c.code;
    if (c.writes) {
      EXPECT_FLOAT_EQ(out, c.bonus) << "code " << c.code << " L " << c.L << " T " << c.T;
    }
  }
}

TEST(TurretBaseTest, TruncationIsDefinedForEveryFloat) {
  EXPECT_EQ(TurretBase::TruncToInt(2.9f), 2);
  EXPECT_EQ(TurretBase::TruncToInt(-2.9f), -2);
  EXPECT_EQ(TurretBase::TruncToInt(NAN), 0);
  EXPECT_EQ(TurretBase::TruncToInt(INFINITY), INT32_MAX);
  EXPECT_EQ(TurretBase::TruncToInt(-1e20f), INT32_MIN);
}

TEST(TurretBaseTest, MergeTestCases) {
  struct Case {
    int id, level;  // the turret under the drop point
    int draggedId, draggedLevel;
    bool merges;
  };
  const std::vector<Case> cases = {
      {3, 1, 3, 1, true},  {3, 9, 3, 9, true},  {3, 10, 3, 10, false}, {3, 2, 3, 1, false},    {3, 1, 4, 1, false},
      {41, 4, 7, 4, true}, {7, 4, 41, 4, true}, {41, 4, 41, 4, true},  {41, 10, 7, 10, false}, {41, 3, 7, 4, false},
  };
  for (const auto& c : cases) {
    TurretBase t;
    t.ID = c.id;
    t.mergeLevel = c.level;
    EXPECT_EQ(t.CheckMerge(c.draggedId, c.draggedLevel), c.merges)
        << c.id << "@" << c.level << " <- " << c.draggedId << "@" << c.draggedLevel;
  }
}

TEST(TurretBaseTest, MergeLevelNeverPassesTen) {
  TurretBase t;
  t.mergeLevel = 9;
  t.SetMergeLevel(10);
  EXPECT_EQ(t.mergeLevel, 10);
  EXPECT_EQ(t.mImgNum, 9);
  t.SetMergeLevel(11);
  EXPECT_EQ(t.mergeLevel, 10);
}
