/*
 * Tests PlayerData, which keeps an inventory record and a user record and stores each as JSON in
 * PlayerPrefs under GameStateKey plus "-Inven" or "-Info". Init reads both and fills in fresh
 * values for what is missing or unusable, SaveToDisk writes them, and the two LoadToServer methods
 * replace a record from a server's text. Values that are read are also brought to the right length
 * and range. GameStateKey is static and shared by every PlayerData, so the fixture sets it before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "core/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/core/CoreFixture.h"

namespace {

using coretest::CoreTest;

class PlayerDataTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    PlayerData::GameStateKey = "guest";
  }
  void TearDown() override {
    // A test may end on another key, as the round trip does with "slot2". Without this, tests that
    // run later would read and write that player's records.
    PlayerData::GameStateKey = "guest";
    CoreTest::TearDown();
  }
};

// A copy that was set aside gets a number after the prefix, and the text may be under any number
// from 1 to 5, so all five are tried.
bool KeptUnder(const std::string& prefix, const std::string& text) {
  for (int n = 1; n <= 5; ++n)
    if (eng::PlayerPrefs::GetString(prefix + std::to_string(n)) == text) return true;
  return false;
}

TEST_F(PlayerDataTest, NothingStoredGivesTheProgressRecordsFreshValues) {
  PlayerData p;
  p.Init();
  const InvenToryData& inv = p.invenData;
  EXPECT_EQ(inv.Coin, 500);
  EXPECT_EQ(inv.itemThunder, 5);
  EXPECT_EQ(inv.myDeck, 0);
  for (const auto* deck : {&inv.deck1, &inv.deck2, &inv.deck3}) EXPECT_EQ(*deck, (std::vector<int>{0, 1, 2, 3, 4}));
  ASSERT_EQ(inv.HaveTurrets.size(), 63u);
  // A new player owns turrets 0 to 4, the same five that fill each fresh deck, so index 5 is the
  // first one missing.
  EXPECT_TRUE(inv.HaveTurrets[4]);
  EXPECT_FALSE(inv.HaveTurrets[5]);
  EXPECT_EQ(inv.InfoLevels[50], 7);
  EXPECT_EQ(inv.InventoryTurret.size(), 1000u);
  EXPECT_EQ(inv.BattleBoxSlots, (std::vector<int>{-1, -1, -1, -1}));
  const UserData& user = p.userData;
  EXPECT_TRUE(user.isFirstRun);
  EXPECT_EQ(user.clearLevel, 1);
  EXPECT_EQ(user.StageRewardOpenCnt, 1);
  EXPECT_EQ(user.rankQuest.size(), 19u);
  EXPECT_EQ(user.unlockAchs.size(), 33u);
  EXPECT_EQ(user.clearGradle.size(), 1000u);
  EXPECT_EQ(user.TodayItem_States.size(), 6u);
  EXPECT_EQ(user.rankQuestTime, "");
  // Init only reads. Fresh values are not stored until SaveToDisk is called.
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("guest-Inven"));
}

TEST_F(PlayerDataTest, BothRecordsRoundTripUnderTheirKeys) {
  PlayerData p;
  p.Init();
  p.invenData.Coin = 777;
  p.invenData.deck3 = {9, 8, 7, 6, 5};
  p.invenData.InventoryTurret[62] = 4;
  p.invenData.BattleBoxSlots = {2, -1, 0, 1};
  p.invenData.BoxItem = 3;
  p.invenData.TotalMilliseconds = 1234.5;
  p.userData.isFirstRun = false;
  p.userData.isSignin = true;
  p.userData.MetaScoreTotal = "m\u00e9ta";
  p.userData.clearGradle[998] = 3;
  p.userData.rankQuestTime = "2026-01-02T03:04:05Z";
  p.userData.QuestTime = "2026-01-02T03:04:05.250Z";
  p.userData.isTodayItemOpens[1] = true;
  ASSERT_TRUE(p.SaveToDisk());
  EXPECT_EQ(eng::PlayerPrefs::GetString("guest-Inven"), p.ToJsonInventory());
  EXPECT_EQ(eng::PlayerPrefs::GetString("guest-Info"), p.ToJsonInfo());

  // After the reload a second PlayerData is filled from the stored text alone, so equal JSON shows
  // that no field was lost on the way.
  eng::PlayerPrefs::Reload();
  PlayerData back;
  back.Init();
  EXPECT_EQ(back.ToJsonInventory(), p.ToJsonInventory());
  EXPECT_EQ(back.ToJsonInfo(), p.ToJsonInfo());
  EXPECT_EQ(back.userData.QuestTime, "2026-01-02T03:04:05.250Z");

  // Another key is another player: nothing of the guest shows through.
  PlayerData::SettingKey("slot2");
  PlayerData other;
  other.Init();
  EXPECT_EQ(other.invenData.Coin, 500);
  ASSERT_TRUE(other.SaveToDisk());
  EXPECT_TRUE(eng::PlayerPrefs::HasKey("slot2-Inven"));
  EXPECT_TRUE(eng::PlayerPrefs::HasKey("slot2-Info"));
  // Saving the second player must leave the guest's record as it was, still with 777 coins.
  EXPECT_EQ(nlohmann::json::parse(eng::PlayerPrefs::GetString("guest-Inven"))["Coin"], 777);

  // An empty key is ignored and the current one stays.
  PlayerData::SettingKey("");
  EXPECT_EQ(PlayerData::GameStateKey, "slot2");
}

TEST_F(PlayerDataTest, StoredTextsAreReadByTheSoundRules) {
  struct Case {
    const char* name;
    const char* key;
    // No value means that the key is not stored at all, which is different from a stored text that
    // cannot be read.
    std::optional<std::string> stored;
    bool keptAside;
    int coin;
    int rating;
  };
  // A field that is merely absent gets its fresh value and an unknown one is ignored, without an
  // error. A field of the wrong type also makes Init log an error and keep a copy of the text, yet
  // the good fields beside it are still used: the rating of 1500 survives a bad unlockAchs.
  const Case cases[] = {
      {"inventory missing", "guest-Inven", std::nullopt, false, 500, 0},
      {"inventory not json", "guest-Inven", "{\"Coin\":", true, 500, 0},
      {"inventory an array", "guest-Inven", "[500]", true, 500, 0},
      {"inventory partial", "guest-Inven", R"({"Coin":42,"Extra":1})", false, 42, 0},
      {"inventory wrong type", "guest-Inven", R"({"Coin":"many","itemThunder":2})", true, 500, 0},
      {"info missing", "guest-Info", std::nullopt, false, 500, 0},
      {"info not json", "guest-Info", "rating=5", true, 500, 0},
      {"info partial", "guest-Info", R"({"rankRating":1500})", false, 500, 1500},
      {"info wrong type", "guest-Info", R"({"rankRating":1500,"unlockAchs":[1,0]})", true, 500, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty store, or a copy set aside by an earlier case would be found here.
    eng::PlayerPrefs::DeleteAll();
    if (c.stored) eng::PlayerPrefs::SetString(c.key, *c.stored);
    eng::LogCapture log;
    PlayerData p;
    p.Init();
    EXPECT_EQ(p.invenData.Coin, c.coin);
    EXPECT_EQ(p.userData.rankRating, c.rating);
    EXPECT_EQ(p.invenData.HaveTurrets.size(), 63u);
    EXPECT_EQ(p.userData.unlockAchs.size(), 33u);
    const std::string prefix = std::string(c.key) + ".unreadable.";
    if (c.keptAside) {
      EXPECT_TRUE(KeptUnder(prefix, *c.stored));
      EXPECT_GE(log.Count(eng::LogLevel::Error), 1u);
      // The original text also stays under its own key, so Init does not overwrite what it could
      // not read.
      EXPECT_EQ(eng::PlayerPrefs::GetString(c.key), *c.stored);
    } else {
      EXPECT_FALSE(eng::PlayerPrefs::HasKey(prefix + "1"));
      EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
    }
  }
}

TEST_F(PlayerDataTest, AnOlderRecordIsPaddedCutAndClamped) {
  PlayerData p;
  // Levels are held between 1 and 12, so 0 becomes 1 and 13 becomes 12, and the list is filled up
  // to 63 with starting levels. Turret 70 becomes 62 and the rest of the deck is filled in. Deck 4
  // becomes 2, box slots are held between -1 and 2 and cut to four, and negative coins become 0.
  ASSERT_TRUE(p.LoadToServerInventory(
      R"({"InfoLevels":[0,13],"deck1":[70],"myDeck":4,"BattleBoxSlots":[5,-2,1,1,1],"Coin":-3})"));
  EXPECT_EQ(p.invenData.InfoLevels.size(), 63u);
  EXPECT_EQ(p.invenData.InfoLevels[0], 1);
  EXPECT_EQ(p.invenData.InfoLevels[1], 12);
  EXPECT_EQ(p.invenData.InfoLevels[40], 5);
  EXPECT_EQ(p.invenData.deck1, (std::vector<int>{62, 1, 2, 3, 4}));
  EXPECT_EQ(p.invenData.myDeck, 2);
  EXPECT_EQ(p.invenData.BattleBoxSlots, (std::vector<int>{2, -1, 1, 1}));
  EXPECT_EQ(p.invenData.Coin, 0);

  // The same happens to the user record: a clear level of 0 rises to 1, pack index 30 drops to 11,
  // and the list entries 9 and 4 both drop to 3.
  ASSERT_TRUE(p.LoadToServerUserInfo(R"({"clearLevel":0,"LimitPackIndex":30,"rankQuest":[9],"clearGradle":[4]})"));
  EXPECT_EQ(p.userData.clearLevel, 1);
  EXPECT_EQ(p.userData.LimitPackIndex, 11);
  EXPECT_EQ(p.userData.rankQuest[0], 3);
  EXPECT_EQ(p.userData.rankQuest.size(), 19u);
  EXPECT_EQ(p.userData.clearGradle[0], 3);
}

TEST_F(PlayerDataTest, ATimeThatIsNotIsoUtcCountsAsUnset) {
  // The texts fail for different reasons: no date at all, 30 February, a blank instead of the T,
  // hour 24, no Z, a dot without digits, and an offset instead of Z.
  for (const char* bad : {"yesterday", "2026-02-30T00:00:00Z", "2026-01-02 03:04:05Z", "2026-01-02T24:00:00Z",
                          "2026-01-02T03:04:05", "2026-01-02T03:04:05.Z", "2026-01-02T03:04:05+09:00"}) {
    SCOPED_TRACE(bad);
    PlayerData p;
    // The second time is valid, since 2024 has a 29 February. It must survive, so one bad time
    // neither fails the load nor clears its neighbour.
    nlohmann::json j = {{"rankQuestTime", bad}, {"QuestTime", "2024-02-29T23:59:59Z"}};
    ASSERT_TRUE(p.LoadToServerUserInfo(j.dump()));
    EXPECT_EQ(p.userData.rankQuestTime, "");
    EXPECT_EQ(p.userData.QuestTime, "2024-02-29T23:59:59Z");
  }
}

TEST_F(PlayerDataTest, AServerTextThatIsNotARecordChangesNothing) {
  PlayerData p;
  // Neither number is a fresh value, so the checks would also notice a record that was reset
  // instead of left alone.
  p.invenData.Coin = 1234;
  p.userData.rankRating = 900;
  // The last three are valid JSON but not objects, so parsing without an error is not enough to be
  // accepted.
  for (const char* bad : {"", "{", "[]", "42", "null"}) {
    SCOPED_TRACE(bad);
    eng::LogCapture log;
    EXPECT_FALSE(p.LoadToServerInventory(bad));
    EXPECT_FALSE(p.LoadToServerUserInfo(bad));
    EXPECT_EQ(p.invenData.Coin, 1234);
    EXPECT_EQ(p.userData.rankRating, 900);
    EXPECT_TRUE(log.Contains("is not a JSON object", eng::LogLevel::Warning));
  }
  // A whole server copy replaces the record: what it lacks comes back fresh.
  ASSERT_TRUE(p.LoadToServerInventory(R"({"itemThunder":1})"));
  EXPECT_EQ(p.invenData.Coin, 500);
  EXPECT_EQ(p.invenData.itemThunder, 1);
}

TEST_F(PlayerDataTest, ClearMakesBothRecordsFreshAndLeavesTheStoreAlone) {
  PlayerData p;
  p.invenData.Coin = 3;
  p.userData.isSignin = true;
  ASSERT_TRUE(p.SaveToDisk());
  std::string stored = eng::PlayerPrefs::GetString("guest-Inven");
  // Clear changes only the records in memory. The saved text stays until the next SaveToDisk, so
  // calling Init before that would bring the old values back.
  p.Clear();
  EXPECT_EQ(p.ToJsonInventory(), PlayerData().ToJsonInventory());
  EXPECT_EQ(p.ToJsonInfo(), PlayerData().ToJsonInfo());
  EXPECT_EQ(eng::PlayerPrefs::GetString("guest-Inven"), stored);
}

}  // namespace
