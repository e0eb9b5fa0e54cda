/*
 * Tests GameManager together with the PlayerInfo that StartGame returns, on the CoreTest fixture,
 * whose online_ member supplies the display name and language and records credits, inventory
 * reloads and cloud calls. Much of it follows the match data: PvpMyData writes the player's side
 * as fifteen comma-separated fields and sets GameSeed, PvpMap and PvpMobTable, PvpAiData writes an
 * opponent with the same seed and monster table, and ReadPvpData turns such a text back into
 * values or refuses it. The other tests cover tiers, prices, upgrade tables, language codes,
 * rewards and start-up settings.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "tests/core/CoreFixture.h"

namespace {

using coretest::BandGrade;
using coretest::CoreTest;

class GameManagerTest : public CoreTest {
 protected:
  // Dereferences the instance pointer, so a test has to call StartGame before it uses this.
  GameManager& gm() { return *GameManager::Instance(); }
  // Splits at each comma and keeps empty fields: "a,,b" gives three fields, a trailing comma adds
  // an empty one, and an empty text gives a single empty field. The field count is therefore
  // always the number of commas plus one.
  static std::vector<std::string> Fields(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
      size_t at = s.find(',', start);
      out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) return out;
      start = at + 1;
    }
  }
};

// A threshold belongs to the higher tier: 299 is still tier 1 and 300 is tier 2. Negative ratings
// stay in tier 1, and everything tested from 40000 up is tier 20.
TEST(GameManagerRank, TiersAtTheThresholdEdges) {
  const std::pair<int, int> cases[] = {
      {-5, 1},     {0, 1},      {299, 1},    {300, 2},    {599, 2},    {600, 3},    {999, 3},
      {1000, 4},   {1300, 5},   {1600, 6},   {2000, 7},   {2500, 8},   {3000, 9},   {3499, 9},
      {3500, 10},  {4000, 11},  {5000, 12},  {7000, 13},  {10000, 14}, {13999, 14}, {14000, 15},
      {18000, 16}, {22000, 17}, {28000, 18}, {35000, 19}, {39999, 19}, {40000, 20}, {2000000000, 20},
  };
  for (auto [rating, tier] : cases) EXPECT_EQ(GameManager::GetRank(rating), tier) << rating;
}

// The rating gives a tier and the tier gives the channel: tiers up to 4 play in channel 1, 5 to 9
// in 2, 10 to 14 in 3, and from 15 on in 4. A rating of 1300 is tier 5 and so channel 2.
TEST_F(GameManagerTest, ChannelsFollowTheTier) {
  PlayerInfo& p = StartGame();
  // Ratings at the bottom of tiers 4, 5, 9, 10, 14, 15 and 20.
  const std::pair<int, int> cases[] = {{0, 1},    {1000, 1},  {1300, 2},  {3000, 2},
                                       {3500, 3}, {10000, 3}, {14000, 4}, {40000, 4}};
  for (auto [rating, channel] : cases) {
    p.set_Pvp_Rating(rating);
    EXPECT_EQ(gm().GetPvpChanel(), channel) << rating;
  }
}

TEST_F(GameManagerTest, StageRewardBoxPriceByBoxesOpened) {
  PlayerInfo& p = StartGame();
  // The cases sit on both sides of each price step: the fifth box still costs 3 and the sixth 6,
  // with further steps after 10 and 15.
  const std::pair<int, int> cases[] = {{5, 3}, {6, 6}, {10, 6}, {11, 15}, {15, 15}, {16, 30}};
  for (auto [opened, price] : cases) {
    p.set_StageRewardOpenCnt(opened);
    EXPECT_EQ(gm().StageRewardBoxTable(), price) << opened;
  }
}

TEST_F(GameManagerTest, UpgradeTablesStartAtEachGradesStartingLevel) {
  StartGame();
  EXPECT_EQ(gm().TurretItem_Count[0][1], 2);
  EXPECT_EQ(gm().TurretItem_Count[3][11], 50);
  EXPECT_EQ(gm().TurretLev_Gold[3][8], 20000);
  // The first index of the tables is the grade and the second the level. Grade 2 starts at level
  // 5, so its entries 0 to 4 must be zero and entry 5 above zero.
  const int start[4] = {1, 2, 5, 7};
  for (int g = 0; g < 4; ++g) {
    for (int l = 0; l < start[g]; ++l) EXPECT_EQ(gm().TurretItem_Count[g][l], 0);
    EXPECT_GT(gm().TurretItem_Count[g][start[g]], 0);
    EXPECT_GT(gm().TurretLev_Gold[g][start[g]], 0);
  }
}

TEST_F(GameManagerTest, GradesComeFromTheTableBeforeTheTurretRecords) {
  PlayerInfo& p = StartGame();
  for (int i = 0; i < 63; ++i) {
    // The manager's table and the player's records are compared with the same expected grade, so a
    // record built before the grades were loaded would show up here.
    EXPECT_EQ(gm().GetSkillGrade(i), BandGrade(i));
    EXPECT_EQ(p.GetTurretDataList()[i]->Gradle, BandGrade(i));
  }
}

TEST_F(GameManagerTest, ThePlayersMatchDataHasFifteenFieldsAndReadsBack) {
  PlayerInfo& p = StartGame();
  p.set_Pvp_Rating(2000);  // tier 7
  p.SetDeckSet1(0, 40);
  p.SetInfoLevels(40, 9);
  // The map index counts from 0 while the map names start at "1", so index 3 is sent as "4".
  gm().pvpMapIndex = 3;
  // The comma and the bar must be removed from the name. A comma left in it would add a sixteenth
  // field, and the reader would refuse the text.
  online_.displayName = "Ann,a|b";
  std::string text = gm().PvpMyData();
  auto f = Fields(text);
  ASSERT_EQ(f.size(), 15u) << text;
  EXPECT_EQ(f[0], "Annab");
  EXPECT_EQ(f[1], "7");
  EXPECT_EQ(f[2], std::to_string(gm().GameSeed));
  EXPECT_EQ(f[3], "4");
  EXPECT_EQ(gm().PvpMap, "4");
  // The table name is the tier, a dash and a variant from 1 to 3. The variant is not fixed, so all
  // three are accepted.
  EXPECT_TRUE(f[4] == "7-1" || f[4] == "7-2" || f[4] == "7-3") << f[4];
  EXPECT_EQ(f[4], gm().PvpMobTable);
  // Fields 5 to 9 are the turrets of the deck and 10 to 14 their levels in the same order, so
  // f[10] is the level 9 given to turret 40.
  EXPECT_EQ(f[5], "40");
  EXPECT_EQ(f[10], "9");
  EXPECT_EQ(f[14], "1");
  auto back = gm().ReadPvpData(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->seed, gm().GameSeed);
  EXPECT_EQ(back->turrets[0], 40);
}

TEST_F(GameManagerTest, TheComputerMirrorsTheGradesOfTheDeckAtLevelSeven) {
  PlayerInfo& p = StartGame();
  // The deck index counts from 0, so 1 selects the deck that SetDeckSet2 fills.
  p.set_MyDeckIndex(1);
  const std::vector<int> deck = {60, 40, 20, 5, 55};
  for (int i = 0; i < 5; ++i) p.SetDeckSet2(i, deck[i]);
  // This runs first so that the seed and the monster table are settled. The opponent's data must
  // carry the same two, or the sides would not play the same match.
  gm().PvpMyData();
  // The opponent's name and turrets may differ from call to call, so the rules are checked over 20
  // results.
  for (int round = 0; round < 20; ++round) {
    std::string text = gm().PvpAiData();
    auto d = gm().ReadPvpData(text);
    ASSERT_TRUE(d) << text;
    EXPECT_TRUE(d->name == "Alpha" || d->name == "Bravo" || d->name == "Charlie") << d->name;
    EXPECT_EQ(d->seed, gm().GameSeed);
    EXPECT_EQ(d->mobTable, gm().PvpMobTable);
    for (int j = 0; j < 5; ++j) {
      EXPECT_EQ(BandGrade(d->turrets[j]), BandGrade(deck[j])) << text;
      EXPECT_EQ(d->levels[j], 7);
    }
    EXPECT_NE(d->turrets[0], d->turrets[4]) << "two legend slots take different pool positions";
  }
}

TEST_F(GameManagerTest, TheComputerGetsARealMonsterTableEvenBeforeThePlayersData) {
  StartGame();
  // PvpMyData has not run, so no table is set yet. PvpAiData has to choose one itself, because
  // ReadPvpData refuses an empty table field.
  ASSERT_TRUE(gm().PvpMobTable.empty());
  auto d = gm().ReadPvpData(gm().PvpAiData());
  ASSERT_TRUE(d);
  EXPECT_FALSE(gm().PvpMobTable.empty());
}

TEST_F(GameManagerTest, BadMatchDataIsRefused) {
  StartGame();
  // The valid line that the bad ones depart from: name, rank 1 to 20, signed 32-bit seed, map,
  // monster table, five turrets from 0 to 62 and five levels from 1 to 12. It must be accepted
  // first, or the refusals below would prove nothing.
  const std::string good = "Bob,7,-123,2,7-2,0,1,2,3,4,1,2,5,7,12";
  ASSERT_TRUE(gm().ReadPvpData(good));
  const std::pair<const char*, std::string> cases[] = {
      {"14 fields", "Bob,7,-123,2,7-2,0,1,2,3,4,1,2,5,7"},
      {"16 fields (a comma in the name)", "Bo,b,7,-123,2,7-2,0,1,2,3,4,1,2,5,7,12"},
      {"a word for the rank", "Bob,x,-123,2,7-2,0,1,2,3,4,1,2,5,7,12"},
      {"rank 21", "Bob,21,-123,2,7-2,0,1,2,3,4,1,2,5,7,12"},
      {"rank 0", "Bob,0,-123,2,7-2,0,1,2,3,4,1,2,5,7,12"},
      {"a seed past 32 bits", "Bob,7,2147483648,2,7-2,0,1,2,3,4,1,2,5,7,12"},
      {"a seed with a blank", "Bob,7, 12,2,7-2,0,1,2,3,4,1,2,5,7,12"},
      {"a seed with a sign", "Bob,7,+12,2,7-2,0,1,2,3,4,1,2,5,7,12"},
      {"a map not in the list", "Bob,7,1,9,7-2,0,1,2,3,4,1,2,5,7,12"},
      {"a map path", "Bob,7,1,../StageMap/1,7-2,0,1,2,3,4,1,2,5,7,12"},
      {"an empty map", "Bob,7,1,,7-2,0,1,2,3,4,1,2,5,7,12"},
      {"a table with a slash", "Bob,7,1,2,7/2,0,1,2,3,4,1,2,5,7,12"},
      {"a table with dots", "Bob,7,1,2,../7-2,0,1,2,3,4,1,2,5,7,12"},
      {"a table variant 4", "Bob,7,1,2,7-4,0,1,2,3,4,1,2,5,7,12"},
      {"a table rank 21", "Bob,7,1,2,21-1,0,1,2,3,4,1,2,5,7,12"},
      {"a table with a leading zero", "Bob,7,1,2,07-1,0,1,2,3,4,1,2,5,7,12"},
      {"turret 63", "Bob,7,1,2,7-2,63,1,2,3,4,1,2,5,7,12"},
      {"turret -1", "Bob,7,1,2,7-2,-1,1,2,3,4,1,2,5,7,12"},
      {"a real turret index", "Bob,7,1,2,7-2,1.5,1,2,3,4,1,2,5,7,12"},
      {"level 0", "Bob,7,1,2,7-2,0,1,2,3,4,0,2,5,7,12"},
      {"level 13", "Bob,7,1,2,7-2,0,1,2,3,4,1,2,5,7,13"},
      {"an empty level", "Bob,7,1,2,7-2,0,1,2,3,4,1,2,5,7,"},
      {"a name too long", "Abcdefghijk,7,1,2,7-2,0,1,2,3,4,1,2,5,7,12"},
      {"a control character in the name", std::string("B\x01") + "b,7,1,2,7-2,0,1,2,3,4,1,2,5,7,12"},
      {"a broken UTF-8 name", std::string("B\xC3") + ",7,1,2,7-2,0,1,2,3,4,1,2,5,7,12"},
      {"empty", ""},
  };
  for (auto& [what, text] : cases) {
    // A new capture for each case keeps the warning of an earlier one from counting for this one.
    eng::LogCapture log;
    EXPECT_FALSE(gm().ReadPvpData(text)) << what;
    EXPECT_TRUE(log.Contains("match data is refused", eng::LogLevel::Warning)) << what;
  }
  // This line also sits on the edges of the ranges: rank 1, turret 62 and level 12 are accepted,
  // and so is the same turret in several slots.
  EXPECT_TRUE(gm().ReadPvpData("\xED\x95\x9C\xEA\xB8\x80,1,0,1,1-1,62,0,0,0,0,12,1,1,1,1")) << "ten-point names";
}

TEST_F(GameManagerTest, LanguageCodesMapToTheirIndex) {
  StartGame();
  const std::tuple<std::string, std::string, int> cases[] = {
      {"ko", "ko", 0},  {"en", "en", 1},    {"ja", "ja", 2}, {"zhs", "zhs", 3}, {"zht", "zht", 4},
      {"hi", "hi", 15}, {"pt-BR", "en", 1}, {"", "en", 1},   {"xx", "en", 1},
  };
  // A code that is not in the list, such as "pt-BR" or "xx", reads back as "en" with index 1.
  for (auto& [code, stored, index] : cases) {
    gm().set_myLanguage(code);
    EXPECT_EQ(gm().myLanguage(), stored) << code;
    EXPECT_EQ(gm().languageIndex(), index) << code;
  }
  // The field is emptied directly, past the setter, so that the getter meets an empty code.
  gm()._myLanguage.clear();
  online_.languageCode = "ko";
  EXPECT_EQ(gm().myLanguage(), "ko") << "an empty code asks the device";
  EXPECT_TRUE(gm().isKorLan());
}

TEST_F(GameManagerTest, RewardsVideosAndPurchasesReachTheProfile) {
  PlayerInfo& p = StartGame();
  gm().CompleteRewardVideo();
  EXPECT_TRUE(gm().VideoComplete);
  EXPECT_EQ(p.VideoCnt(), 1);
  EXPECT_EQ(p.LoadClearQuest(1), 1);

  gm().CompleteInapp("pqm_ruby_3000");
  EXPECT_EQ(eng::PlayerPrefs::GetInt("InappComplete", 0), 1);
  EXPECT_EQ(online_.inventoryReloads, 1);
  EXPECT_EQ(online_.cloudCalls.size(), 1u) << "the marked record was saved and sent";

  // Gold and AddGold both add coins: 500 + 100 + 5 = 605. Rubies go to the online service as a
  // credit instead. Turret names count from 1, so Turruet12 is stored at index 11. A number too
  // high, a missing number and an unknown name must not disturb the rest.
  gm().ComplteBoxContext({{"Gold", 100},
                          {"AddGold", 5},
                          {"AddRuby", 7},
                          {"Turruet12", 3},
                          {"Turruet99", 1},
                          {"TurruetX", 1},
                          {"Other", 9}});
  EXPECT_EQ(p.Coin(), 605);
  EXPECT_EQ(p.LoadInventoryTurret(11), 3);
  ASSERT_EQ(online_.credits.size(), 1u);
  EXPECT_EQ(online_.credits[0].value, 7);
}

TEST_F(GameManagerTest, EditorDataIsReadFromResources) {
  StartGame();
  EXPECT_EQ(gm().PvpMaps[0], "1");
  EXPECT_EQ(gm().PvpMaps[6], "7");
  EXPECT_FLOAT_EQ(gm().uiBulletCenters[0].x, 1.5f);
  EXPECT_FLOAT_EQ(gm().uiBulletCenters[1].y, 4.0f);
  auto five = gm().RandTurIndex();
  // A set drops repeats, so five entries show that the random turrets are all different.
  std::set<int> distinct(five.begin(), five.end());
  EXPECT_EQ(distinct.size(), 5u);
}

TEST_F(GameManagerTest, WakingKeepsTheScreenOnAndAsksForSixtyFrames) {
  // Both settings are first given other values, so the checks can pass only if starting the game
  // changes them.
  eng::Application::SetKeepScreenOn(false);
  eng::Application::SetTargetFrameRate(30);
  StartGame();
  EXPECT_TRUE(eng::Application::keepScreenOn());
  EXPECT_EQ(eng::Application::targetFrameRate(), 60);
  // The headless run keeps its own fixed step whatever was asked.
  float before = eng::Time::time();
  RunFrames(6);
  // Six frames of 1/60 second advance the clock by 0.1 seconds.
  EXPECT_NEAR(eng::Time::time() - before, 6 / 60.0, 1e-4);
  // A rate no display shows is refused and the last one kept.
  eng::Application::SetTargetFrameRate(0);
  EXPECT_EQ(eng::Application::targetFrameRate(), 60);
}

}  // namespace
