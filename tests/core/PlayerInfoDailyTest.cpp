/*
 * Checks the daily cycle of the player record: filling the shop slots and clearing the day's
 * counters. A test starts a game, puts in values that a reset must overwrite or must leave alone,
 * calls Reset_TodayItems or ClearDaily and reads the record back. Where isDirty is checked, it is
 * set to false just before the call, so a true can come only from the reset.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/PlayerInfo.h"
#include "tests/core/CoreFixture.h"

namespace {

using coretest::BandGrade;
using coretest::CoreTest;

class PlayerInfoDailyTest : public CoreTest {};

TEST_F(PlayerInfoDailyTest, TodaysShopOffersTurretsOfTheRightGradesInEverySlot) {
  PlayerInfo& p = StartGame();
  for (int roll = 0; roll < 30; ++roll) {
    // Open boxes and state 4 differ from what a reset leaves, so leftovers cannot pass the checks
    // below.
    p.IsTodayBoxOpen().assign(6, true);
    p.TodayItemStates().assign(6, 4);
    p.isDirty = false;
    p.Reset_TodayItems();
    EXPECT_TRUE(p.isDirty);
    EXPECT_EQ(p.IsTodayBoxOpen(), std::vector<bool>(6, false));
    EXPECT_EQ(p.TodayItemStates(), std::vector<int>(6, 0));
    const auto& ids = p.TodayItem_T_Ids();
    const auto& copies = p.TodayItem_Value();
    EXPECT_EQ(copies[1], 10);
    EXPECT_EQ(BandGrade(ids[1]), 0);
    // The fixture's rows 3..7 hold rare copies, rows 8..12 none: slot 2 rare, slot 3 falls back to normal.
    EXPECT_EQ(BandGrade(ids[2]), 1);
    EXPECT_EQ(copies[2], 2);
    EXPECT_EQ(BandGrade(ids[3]), 0);
    EXPECT_EQ(copies[3], 5);
    EXPECT_NE(ids[3], ids[1]) << "slots taking the same pool take different positions";
    EXPECT_EQ(BandGrade(ids[4]), 2);
    EXPECT_EQ(BandGrade(ids[5]), 3);
  }
}

TEST_F(PlayerInfoDailyTest, ARowWithNeitherColumnKeepsTheSlotsPreviousOffer) {
  SetDailyShop([](int) {
    return std::map<std::string, std::string>{
        {"Percent", "20"}, {"Normal", "0"}, {"Rare", "0"}, {"Epic", "0"}, {"Legend", "0"}};
  });
  PlayerInfo& p = StartGame();
  // With the four grade columns at 0, slots 2 to 5 must keep these ids and counts. Slot 1 does not
  // follow those columns: its 0 copies become 10.
  p.set_TodayItem_T_Ids({0, 0, 33, 44, 55, 60});
  p.set_TodayItem_Value({0, 0, 3, 4, 5, 6});
  p.Reset_TodayItems();
  EXPECT_EQ(p.TodayItem_T_Ids()[2], 33);
  EXPECT_EQ(p.TodayItem_T_Ids()[5], 60);
  EXPECT_EQ(p.TodayItem_Value()[4], 5);
  EXPECT_EQ(p.TodayItem_Value()[1], 10);
}

TEST_F(PlayerInfoDailyTest, TheDailyResetClearsTheDaysStateAndNothingElse) {
  PlayerInfo& p = StartGame();
  for (int i = 0; i < 8; ++i) {
    p.Save_ClearQuest(i, 3);
    p.Save_StateQuest(i, 2);
  }
  p.set_PvpWin(4);
  p.set_PvpLose(2);
  p.set_TodayVideoCheck(true);
  p.set_IsBuyLimitPack(true);
  // Starting at 10 shows both steps of the counter: the first ClearDaily gives 11, the second
  // wraps to 0.
  p.set_LimitPackIndex(10);
  p.SaveRankQuest(3, 3);
  p.set_Pvp_Rating(1500);
  p.set_HighScoreTotal(777);
  p.set_ItemThunder(2);
  p.SaveBattleBoxSlots(1, 2);
  p.isDirty = false;

  p.ClearDaily();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(p.LoadClearQuest(i), 0);
    EXPECT_EQ(p.LoadStateQuest(i), 0);
  }
  EXPECT_EQ(p.PvpWin(), 0);
  EXPECT_EQ(p.PvpLose(), 0);
  EXPECT_FALSE(p.TodayVideoCheck());
  EXPECT_FALSE(p.IsBuyLimitPack());
  EXPECT_EQ(p.LimitPackIndex(), 11);
  EXPECT_EQ(p.TodayItem_Value()[1], 10);
  EXPECT_TRUE(p.isDirty);
  // Not part of the day:
  EXPECT_EQ(p.LoadRankQuest(3), 3);
  EXPECT_EQ(p.Pvp_Rating(), 1500);
  EXPECT_EQ(p.HighScoreTotal(), 777);
  EXPECT_EQ(p.ItemThunder(), 2);
  EXPECT_EQ(p.LoadBattleBoxSlots(1), 2);

  p.ClearDaily();
  EXPECT_EQ(p.LimitPackIndex(), 0) << "the limited offer wraps after 11";
}

}  // namespace
