/*
 * Checks how a CSaveGame record is created, written as JSON, read back and repaired. The tests put
 * text into SecurePrefs under "ameState" or hand it straight to FromString, then compare the
 * resulting SaveData with the fresh record. LoadFromDisk falls back to fresh values and keeps text
 * it could not fully use under numbered backup keys, while SaveToDisk is what replaces the stored
 * record. The playing-time tests steer CSaveGame::nowSource, a static clock source that the
 * fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/CSaveGame.h"
#include "engine/core/Log.h"
#include "engine/prefs/SecurePrefs.h"
#include "tests/core/CoreFixture.h"

namespace {

using coretest::CoreTest;
using Data = CSaveGame::SaveData;
using namespace std::chrono_literals;

class CSaveGameTest : public CoreTest {};

// Loading with nothing stored must give the fresh record without writing it, hence the last check
// that the key is still absent. The InfoLevels checks sit on both sides of each band edge: indexes
// 17 and 18 give 1 and 2, 35 and 36 give 2 and 5, 49 and 50 give 5 and 7.
TEST_F(CSaveGameTest, AFirstRunGivesTheFreshRecord) {
  CSaveGame save = CSaveGame::LoadFromDisk();
  const Data& d = save.data;
  EXPECT_EQ(d.Coin, 500);
  EXPECT_EQ(d.itemThunder, 5);
  EXPECT_EQ(d.clearLevel, 1);
  EXPECT_EQ(d.StageRewardOpenCnt, 1);
  ASSERT_EQ(d.HaveTurrets.size(), 63u);
  for (int i = 0; i < 63; ++i) EXPECT_EQ(d.HaveTurrets[i], i < 5) << i;
  ASSERT_EQ(d.InfoLevels.size(), 63u);
  EXPECT_EQ(d.InfoLevels[17], 1);
  EXPECT_EQ(d.InfoLevels[18], 2);
  EXPECT_EQ(d.InfoLevels[35], 2);
  EXPECT_EQ(d.InfoLevels[36], 5);
  EXPECT_EQ(d.InfoLevels[49], 5);
  EXPECT_EQ(d.InfoLevels[50], 7);
  EXPECT_EQ(d.InfoLevels[62], 7);
  for (const auto* deck : {&d.deck1, &d.deck2, &d.deck3}) EXPECT_EQ(*deck, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(d.BattleBoxSlots, (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(d.InventoryTurret.size(), 1000u);
  EXPECT_EQ(d.clearGradle.size(), 1000u);
  EXPECT_EQ(d.ClearQuest.size(), 8u);
  EXPECT_EQ(d.StateQuest.size(), 8u);
  EXPECT_EQ(d.rankQuest.size(), 19u);
  EXPECT_EQ(d.unlockAchs.size(), 33u);
  EXPECT_EQ(d.isNewTurrets.size(), 63u);
  EXPECT_EQ(d.TodayItem_T_Id.size(), 6u);
  EXPECT_EQ(d.TotalMilliseconds, 0);
  EXPECT_FALSE(eng::SecurePrefs::HasKey("ameState"));
}

TEST_F(CSaveGameTest, TheJsonHasTheFiftyMembersInDeclarationOrder) {
  // ordered_json keeps members in the order of the text; the plain json type would sort them by
  // name and the position checks below would mean nothing.
  auto j = nlohmann::ordered_json::parse(CSaveGame().ToString());
  std::vector<std::string> names;
  for (auto& [k, v] : j.items()) names.push_back(k);
  ASSERT_EQ(names.size(), 50u);
  EXPECT_EQ(names.front(), "ClearQuest");
  EXPECT_EQ(names[10], "isTodayItemOpens");
  EXPECT_EQ(names[36], "TotalMilliseconds");
  EXPECT_EQ(names.back(), "Leader_TierUp");
  EXPECT_TRUE(j["isTodayItemOpens"][0].is_boolean());
  EXPECT_TRUE(j["MetaScoreTotal"].is_string());
}

// Each changed value already lies inside the limits that loading enforces, for example slots
// between -1 and 2, so nothing is clamped and the two texts can be compared whole. The quotes and
// the non-ASCII letter in MetaScorePvp bring JSON escaping and UTF-8 into the round trip.
TEST_F(CSaveGameTest, ASavedRecordLoadsBackWhole) {
  CSaveGame save = CSaveGame::LoadFromDisk();
  Data& d = save.data;
  d.Coin = 12345;
  d.InfoLevels[40] = 11;
  d.InventoryTurret[62] = 77;
  d.deck2 = {9, 8, 7, 6, 5};
  d.myDeck = 1;
  d.BattleBoxSlots = {0, 1, 2, -1};
  d.BattleBoxExopireTimer = {1, 2, 3, 4};
  d.isTodayItemOpens[3] = true;
  d.MetaScorePvp = "meta \"quoted\" \u00e9";
  d.clearGradle[998] = 3;
  d.rankRating = 4000;
  ASSERT_TRUE(save.SaveToDisk());
  std::string stored = eng::SecurePrefs::GetString("ameState");

  eng::SecurePrefs::Reload();
  CSaveGame back = CSaveGame::LoadFromDisk();
  EXPECT_EQ(back.ToString(), save.ToString());
  // The json member of a loaded save holds the stored text exactly as it was read, not a newly
  // written form of it.
  EXPECT_EQ(back.json, stored);
  EXPECT_EQ(back.data.MetaScorePvp, d.MetaScorePvp);
  EXPECT_EQ(back.data.deck2, d.deck2);
}

// The four texts fail in different ways: broken syntax, a valid array, a valid string, and an
// object that is well formed but holds arrays nested 100000 deep. Being valid JSON is therefore
// not enough for a record to count as readable.
TEST_F(CSaveGameTest, AnUnreadableStoredRecordIsKeptUnderABackupKeyBeforeAFreshOneIsUsed) {
  for (std::string broken : {std::string("{not json"), std::string("[1,2,3]"), std::string("\"text\""),
                             "{\"Coin\": " + std::string(100000, '[') + std::string(100000, ']') + "}"}) {
    eng::SecurePrefs::SetString("ameState", broken);
    eng::LogCapture log;
    CSaveGame save = CSaveGame::LoadFromDisk();
    EXPECT_EQ(save.data.Coin, 500) << broken;
    EXPECT_TRUE(log.Contains("cannot be read", eng::LogLevel::Error)) << broken;
    bool kept = false;
    // Backups from earlier rounds stay in the store, so a later text may sit under a higher
    // number. Four texts fit within the five numbers searched, and the test does not depend on
    // which one is used.
    for (int n = 1; n <= 5; ++n)
      kept |= eng::SecurePrefs::GetString("ameState.unreadable." + std::to_string(n)) == broken;
    EXPECT_TRUE(kept) << broken;
    // The damaged text stays where it was until the player's next save replaces it.
    EXPECT_EQ(eng::SecurePrefs::GetString("ameState"), broken);
  }
}

// Loading leaves the damaged text under "ameState", so every start before the next save meets it
// again. Without a comparison against existing backups, each of those starts would add another
// copy.
TEST_F(CSaveGameTest, TheSameDamagedTextIsKeptOnlyOnce) {
  eng::SecurePrefs::SetString("ameState", "{broken");
  CSaveGame::LoadFromDisk();
  CSaveGame::LoadFromDisk();
  EXPECT_TRUE(eng::SecurePrefs::HasKey("ameState.unreadable.1"));
  EXPECT_FALSE(eng::SecurePrefs::HasKey("ameState.unreadable.2"));
}

// One bad member does not spoil the rest: itemThunder is taken from the text while Coin stays at
// 500. The whole text is still backed up, since the next save would write the fresh value over
// what the bad member held.
TEST_F(CSaveGameTest, AMemberOfTheWrongTypeKeepsItsFreshValueAndTheTextIsBackedUp) {
  std::string text = R"({"Coin":"lots","itemThunder":9,"InfoLevels":[1,"x"],"Unknown":{"a":1}})";
  eng::SecurePrefs::SetString("ameState", text);
  CSaveGame save = CSaveGame::LoadFromDisk();
  EXPECT_EQ(save.data.Coin, 500);
  EXPECT_EQ(save.data.itemThunder, 9);
  // Index 18 lies past the two stored elements, so it must hold the fresh 2.
  EXPECT_EQ(save.data.InfoLevels[18], 2);
  EXPECT_EQ(eng::SecurePrefs::GetString("ameState.unreadable.1"), text);
}

TEST_F(CSaveGameTest, AnOlderRecordIsPaddedCutAndClampedToItsShape) {
  // nlohmann makes this list an object because each entry is a pair that starts with a string; one
  // entry of another shape would turn the whole list into an array.
  nlohmann::json j = {
      {"HaveTurrets", {true, false}},
      {"InfoLevels", {0, 13, 4}},
      {"clearGradle", std::vector<int>(1200, 2)},
      {"deck1", {70, -1}},
      {"myDeck", 5},
      {"BattleBoxSlots", {7, -3}},
      {"LimitPackIndex", 12},
      {"clearLevel", 0},
      {"Coin", -20},
      {"TotalMilliseconds", -5.0},
      {"TodayItem_T_Id", {99}},
      {"rankQuest", {1, 3, 9}},
  };
  // Short lists are filled from the fresh record at the same index, long ones are cut, and single
  // values are pulled to the nearest limit. So deck1 {70, -1} becomes {62, 0} and then takes 2, 3,
  // 4 from the fresh deck, and levels 0 and 13 become 1 and 12.
  auto save = CSaveGame::FromString(j.dump());
  ASSERT_TRUE(save);
  const Data& d = save->data;
  ASSERT_EQ(d.HaveTurrets.size(), 63u);
  EXPECT_TRUE(d.HaveTurrets[0]);
  EXPECT_FALSE(d.HaveTurrets[1]);
  EXPECT_TRUE(d.HaveTurrets[4]);  // padding takes the fresh record's values
  EXPECT_FALSE(d.HaveTurrets[5]);
  ASSERT_EQ(d.InfoLevels.size(), 63u);
  EXPECT_EQ(d.InfoLevels[0], 1);
  EXPECT_EQ(d.InfoLevels[1], 12);
  EXPECT_EQ(d.InfoLevels[2], 4);
  EXPECT_EQ(d.InfoLevels[62], 7);
  EXPECT_EQ(d.clearGradle.size(), 1000u);
  EXPECT_EQ(d.deck1, (std::vector<int>{62, 0, 2, 3, 4}));
  EXPECT_EQ(d.myDeck, 2);
  // Slots have their own range of -1 to 2: 7 becomes 2, -3 becomes -1, and the two missing slots
  // are filled with -1.
  EXPECT_EQ(d.BattleBoxSlots, (std::vector<int>{2, -1, -1, -1}));
  EXPECT_EQ(d.LimitPackIndex, 11);
  EXPECT_EQ(d.clearLevel, 1);
  EXPECT_EQ(d.Coin, 0);
  EXPECT_EQ(d.TotalMilliseconds, 0);
  EXPECT_EQ(d.TodayItem_T_Id, (std::vector<int>{62, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d.rankQuest.size(), 19u);
  EXPECT_EQ(d.rankQuest[2], 3);
}

TEST_F(CSaveGameTest, MissingMembersKeepTheirFreshValues) {
  auto save = CSaveGame::FromString(R"({"Coin":42})");
  ASSERT_TRUE(save);
  EXPECT_EQ(save->data.Coin, 42);
  EXPECT_EQ(save->data.itemThunder, 5);
  EXPECT_EQ(save->data.BattleBoxSlots[0], -1);
}

TEST_F(CSaveGameTest, PlayingTimeCountsOnFromTheStoredTotal) {
  auto now = CSaveGame::Clock::time_point{} + 1h;
  // The source refers to a local of this test, so it must not be called once the body has ended;
  // TearDown removes it.
  CSaveGame::nowSource = [&] { return now; };
  auto save = CSaveGame::FromString(R"({"TotalMilliseconds":5000})");
  ASSERT_TRUE(save);
  now += 1s;
  save->SaveToDisk();
  double first = save->data.TotalMilliseconds;
  now += 1s;
  save->SaveToDisk();
  // Time runs from the moment of loading: 5000 stored plus one second gives 6000. The second save
  // must add only the second since the first save; counting from the load again would add 2000.
  EXPECT_DOUBLE_EQ(first, 6000);
  EXPECT_DOUBLE_EQ(save->data.TotalMilliseconds - first, 1000);

  eng::SecurePrefs::Reload();
  CSaveGame back = CSaveGame::LoadFromDisk();
  now += 500ms;
  // TotalPlayingTime includes time not yet saved: 7000 was stored, and 500 ms have passed since
  // this load.
  EXPECT_DOUBLE_EQ(back.TotalPlayingTime().count(), 7500);
}

// Taking the elapsed time as it stands would add minus 7200000 ms to the total. A negative span
// must count as zero, leaving 5000.
TEST_F(CSaveGameTest, PlayingTimeNeverDecreasesWhenTheClockGoesBack) {
  auto now = CSaveGame::Clock::time_point{} + 10h;
  CSaveGame::nowSource = [&] { return now; };
  auto save = CSaveGame::FromString(R"({"TotalMilliseconds":5000})");
  ASSERT_TRUE(save);
  now -= 2h;
  save->SaveToDisk();
  EXPECT_DOUBLE_EQ(save->data.TotalMilliseconds, 5000);
}

// clear() is not the same as assigning a fresh record. It resets TodayItem_T_Id and BattleBoxSlots
// but leaves TodayItem_Value and BattleBoxExopireTimer alone, so entries at the same index no
// longer belong together afterwards.
TEST_F(CSaveGameTest, ClearResetsProgressButKeepsScoresRatingAndPlayingTime) {
  Data d;
  d.Coin = 1;
  d.HighScoreTotal = 900;
  d.rankRating = 3000;
  d.TotalMilliseconds = 1234;
  d.StageStar = 40;
  d.TodayItem_Value[2] = 6;
  d.TodayItem_T_Id[2] = 6;
  d.BattleBoxSlots[0] = 2;
  d.BattleBoxExopireTimer[0] = 99;
  d.InfoLevels[3] = 9;
  d.clear();
  EXPECT_EQ(d.Coin, 500);
  EXPECT_EQ(d.InfoLevels[3], 1);
  EXPECT_EQ(d.TodayItem_T_Id[2], 0);
  EXPECT_EQ(d.BattleBoxSlots[0], -1);
  EXPECT_EQ(d.HighScoreTotal, 900);
  EXPECT_EQ(d.rankRating, 3000);
  EXPECT_EQ(d.TotalMilliseconds, 1234);
  EXPECT_EQ(d.StageStar, 40);
  EXPECT_EQ(d.TodayItem_Value[2], 6);
  EXPECT_EQ(d.BattleBoxExopireTimer[0], 99);
}

}  // namespace
