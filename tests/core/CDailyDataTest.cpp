/*
 * Checks the daily record: its JSON form, its place under the "dailystate" key and its running
 * playing time. A record goes from its data through ToString to the store on saving, and
 * LoadFromDisk brings it back, mending lists and values that are out of shape. Stored text that
 * cannot be read in full is copied to a numbered side key before defaults take over. The
 * playing-time test replaces the clock, so it needs no real waiting.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/CDailyData.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/core/CoreFixture.h"

namespace {

using coretest::CoreTest;
using Daily = CDailyData::DailyData;
using namespace std::chrono_literals;

class CDailyDataTest : public CoreTest {};

// Copies are numbered from 1, so the first five numbers are searched for the exact text.
bool KeptUnder(const std::string& prefix, const std::string& text) {
  for (int n = 1; n <= 5; ++n)
    if (eng::PlayerPrefs::GetString(prefix + std::to_string(n)) == text) return true;
  return false;
}

TEST_F(CDailyDataTest, TheJsonHasTheFifteenMembersInOrder) {
  // Parsed as ordered_json because the plain json type sorts its members by name, which would hide
  // the order being tested.
  auto j = nlohmann::ordered_json::parse(CDailyData().ToString());
  std::vector<std::string> names;
  for (auto& [k, v] : j.items()) names.push_back(k);
  EXPECT_EQ(names,
            (std::vector<std::string>{"isBuyLimitPack", "HighScoreInfinity", "MetaScoreInfinity", "HighScorePvp",
                                      "MetaScorePvp", "ClearQuest", "StateQuest", "isTodayItemOpens", "TodayItem_T_Id",
                                      "TodayItem_Value", "TodayItem_States", "TodayReflashCheck", "Quest_VideoCnt",
                                      "Shop_Today_VideoCheck", "TotalMilliseconds"}));
  EXPECT_EQ(j["ClearQuest"], nlohmann::ordered_json(std::vector<int>(8, 0)));
  EXPECT_EQ(j["isTodayItemOpens"], nlohmann::ordered_json(std::vector<bool>(6, false)));
  EXPECT_EQ(j["TodayItem_States"].size(), 6u);
}

TEST_F(CDailyDataTest, ASavedRecordLoadsBackWholeFromThePlainStore) {
  CDailyData daily = CDailyData::LoadFromDisk();
  Daily& d = daily.data;
  d.isBuyLimitPack = true;
  d.HighScorePvp = 321;
  // Quotes, a comma and a non-ASCII letter show that the text is escaped and read back unchanged.
  d.MetaScoreInfinity = "meta \"q\" \u00e9,x";
  d.ClearQuest[7] = 4;
  d.StateQuest[0] = 1;
  d.isTodayItemOpens[5] = true;
  // 62 is the highest id a load accepts, as the clamping test below shows, so it must survive
  // unchanged.
  d.TodayItem_T_Id = {1, 2, 3, 4, 5, 62};
  d.TodayItem_Value[1] = 9;
  d.TodayItem_States[2] = 2;
  d.Quest_VideoCnt = 3;
  d.Shop_Today_VideoCheck = true;
  ASSERT_TRUE(daily.SaveToDisk());
  std::string stored = eng::PlayerPrefs::GetString("dailystate");
  EXPECT_EQ(stored, daily.json);

  // The load below should work from what was saved, not from values set in this run.
  eng::PlayerPrefs::Reload();
  CDailyData back = CDailyData::LoadFromDisk();
  EXPECT_EQ(back.ToString(), daily.ToString());
  EXPECT_EQ(back.json, stored);
  EXPECT_EQ(back.data.MetaScoreInfinity, d.MetaScoreInfinity);
  EXPECT_EQ(back.data.TodayItem_T_Id, d.TodayItem_T_Id);
}

// Each row gives a stored text and what should come of it. A wrong member costs just that member:
// with "seven" as a score, the score falls to 0 while Quest_VideoCnt still loads as 3. A list with
// one wrong element goes back to zeros as a whole.
TEST_F(CDailyDataTest, StoredTextsAreReadByTheSoundRules) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;  // nullopt: no key at all
    // True when the text must also be copied to a "dailystate.unreadable." key. Missing, empty,
    // partial and unknown members are normal and leave no copy.
    bool keptAside;
    int highScorePvp;
    int questVideos;
  };
  const Case cases[] = {
      {"missing", std::nullopt, false, 0, 0},
      {"empty", "", false, 0, 0},
      {"not json", "{not json", true, 0, 0},
      {"an array", "[1,2,3]", true, 0, 0},
      {"a text", "\"text\"", true, 0, 0},
      {"partial", R"({"HighScorePvp":7})", false, 7, 0},
      {"unknown members", R"({"Quest_VideoCnt":2,"Later":{"a":1}})", false, 0, 2},
      {"a member of the wrong type", R"({"HighScorePvp":"seven","Quest_VideoCnt":3})", true, 0, 3},
      {"a list of the wrong type", R"({"ClearQuest":[1,"x"],"HighScorePvp":5})", true, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty store, so the check for the key ending in 1 cannot see a copy
    // left by the case before.
    eng::PlayerPrefs::DeleteAll();
    if (c.stored) eng::PlayerPrefs::SetString("dailystate", *c.stored);
    eng::LogCapture log;
    CDailyData daily = CDailyData::LoadFromDisk();
    EXPECT_EQ(daily.data.HighScorePvp, c.highScorePvp);
    EXPECT_EQ(daily.data.Quest_VideoCnt, c.questVideos);
    EXPECT_EQ(daily.data.ClearQuest, std::vector<int>(8, 0));
    EXPECT_EQ(daily.data.TodayItem_T_Id.size(), 6u);
    // json holds the record as it was understood, not the raw text that was stored.
    EXPECT_EQ(daily.json, daily.ToString());
    if (c.keptAside) {
      EXPECT_TRUE(KeptUnder("dailystate.unreadable.", *c.stored));
      EXPECT_TRUE(log.Contains("could not be read", eng::LogLevel::Error) ||
                  log.Contains("cannot be read", eng::LogLevel::Error));
      // The damaged text stays where it was until the next save replaces it.
      EXPECT_EQ(eng::PlayerPrefs::GetString("dailystate"), *c.stored);
    } else {
      EXPECT_FALSE(eng::PlayerPrefs::HasKey("dailystate.unreadable.1"));
      EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
    }
  }
}

// Loading does not replace the damaged text, so without a comparison each start would add one more
// copy.
TEST_F(CDailyDataTest, TheSameDamagedTextIsKeptOnlyOnce) {
  eng::PlayerPrefs::SetString("dailystate", "{broken");
  CDailyData::LoadFromDisk();
  CDailyData::LoadFromDisk();
  EXPECT_TRUE(eng::PlayerPrefs::HasKey("dailystate.unreadable.1"));
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("dailystate.unreadable.2"));
}

// ClearQuest is padded from 2 to 8 entries and StateQuest is cut from 12 to 8. Of the ids, 99
// drops to 62 and -1 rises to 0, and the negative score and time become 0.
TEST_F(CDailyDataTest, AnOlderRecordIsPaddedCutAndClamped) {
  nlohmann::json j = {
      {"ClearQuest", {1, 2}},       {"StateQuest", std::vector<int>(12, 1)},
      {"TodayItem_T_Id", {99, -1}}, {"isTodayItemOpens", {true}},
      {"HighScoreInfinity", -4},    {"TotalMilliseconds", -1.0},
  };
  auto daily = CDailyData::FromString(j.dump());
  ASSERT_TRUE(daily);
  const Daily& d = daily->data;
  EXPECT_EQ(d.ClearQuest, (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d.StateQuest, std::vector<int>(8, 1));
  EXPECT_EQ(d.TodayItem_T_Id, (std::vector<int>{62, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d.isTodayItemOpens, (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(d.HighScoreInfinity, 0);
  EXPECT_EQ(d.TotalMilliseconds, 0);
}

TEST_F(CDailyDataTest, ClearZeroesTheDayAndLeavesEightZerosPerQuestList) {
  Daily d;
  d.ClearQuest = {5, 5, 5, 5, 5, 5, 5, 5};
  // Starts too short on purpose: clear must restore the length of eight, not just zero what is
  // there.
  d.StateQuest = {1, 1};
  d.isTodayItemOpens[0] = true;
  d.TodayItem_T_Id[1] = 7;
  d.TodayItem_Value[2] = 8;
  d.TodayItem_States[3] = 9;
  d.HighScorePvp = 50;
  d.MetaScorePvp = "m";
  d.Quest_VideoCnt = 4;
  d.isBuyLimitPack = true;
  d.TotalMilliseconds = 99;
  d.clear();
  // A second clear must change nothing. One that appended its zeros would leave sixteen here.
  d.clear();
  EXPECT_EQ(d.ClearQuest, std::vector<int>(8, 0));
  EXPECT_EQ(d.StateQuest, std::vector<int>(8, 0));
  EXPECT_EQ(d.isTodayItemOpens, std::vector<bool>(6, false));
  EXPECT_EQ(d.TodayItem_T_Id, std::vector<int>(6, 0));
  EXPECT_EQ(d.TodayItem_Value, std::vector<int>(6, 0));
  EXPECT_EQ(d.TodayItem_States, std::vector<int>(6, 0));
  // From here on: clear resets the quest and item lists, but scores, video count, limit pack and
  // playing time keep their values.
  EXPECT_EQ(d.HighScorePvp, 50);
  EXPECT_EQ(d.MetaScorePvp, "m");
  EXPECT_EQ(d.Quest_VideoCnt, 4);
  EXPECT_TRUE(d.isBuyLimitPack);
  EXPECT_EQ(d.TotalMilliseconds, 99);
}

TEST_F(CDailyDataTest, BytesAreTheUtf8OfTheText) {
  // With nothing stored yet the result is empty, not the bytes of a default record.
  EXPECT_TRUE(CDailyData::ToBytesFromDiskString().empty());
  CDailyData daily;
  daily.data.MetaScorePvp = "\u00e9\u4e2d";
  daily.data.HighScorePvp = 12;
  std::vector<uint8_t> bytes = daily.ToBytes();
  std::string text = daily.ToString();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
  auto back = CDailyData::FromBytes(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToString(), text);
  // Unreadable bytes give an empty result here, while LoadFromDisk falls back to defaults.
  EXPECT_FALSE(CDailyData::FromBytes(std::vector<uint8_t>{'{', 'x'}));

  // The stored text as it is, even one that cannot be read.
  eng::PlayerPrefs::SetString("dailystate", "{broken \u00e9");
  // Goes past parsing altogether, so the bytes match the store exactly.
  std::vector<uint8_t> disk = CDailyData::ToBytesFromDiskString();
  EXPECT_EQ(std::string(disk.begin(), disk.end()), "{broken \u00e9");
}

TEST_F(CDailyDataTest, PlayingTimeCountsOnFromTheStoredTotalAndNeverDecreases) {
  // Starting ten hours after the clock's zero point leaves room to step back two hours later on.
  // The lambda reads now by reference, so changing the variable moves the clock.
  auto now = CSaveGame::Clock::time_point{} + 10h;
  CSaveGame::nowSource = [&] { return now; };
  auto daily = CDailyData::FromString(R"({"TotalMilliseconds":5000})");
  ASSERT_TRUE(daily);
  now += 1s;
  // The stored 5000 ms plus the one second since loading make 6000.
  EXPECT_DOUBLE_EQ(daily->TotalPlayingTime().count(), 6000);
  ASSERT_TRUE(daily->SaveToDisk());
  // Saving writes the running total into the data, so the next load counts on from 6000.
  EXPECT_DOUBLE_EQ(daily->data.TotalMilliseconds, 6000);

  eng::PlayerPrefs::Reload();
  CDailyData back = CDailyData::LoadFromDisk();
  // The clock now stands two hours before the load. The negative span is not added, so the total
  // stays at 6000, and saving keeps it there.
  now -= 2h;
  EXPECT_DOUBLE_EQ(back.TotalPlayingTime().count(), 6000);
  ASSERT_TRUE(back.SaveToDisk());
  EXPECT_DOUBLE_EQ(back.data.TotalMilliseconds, 6000);
}

}  // namespace
