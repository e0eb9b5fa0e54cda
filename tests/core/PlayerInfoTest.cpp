/*
 * Checks the rules by which the player record changes, is marked as changed, is stored on the
 * device and is uploaded. Tests go through the setters, or write straight into mProgress.data when
 * a starting state must not trigger those rules. Results are read from three places: the live
 * record, the turret records that must follow it, and the fixture's online_ object, which collects
 * wallet, event and cloud calls. Wallet answers arrive in a later frame, so tests that need them
 * call RunFrames first.
 */
#include <gtest/gtest.h>

#include "core/CoreOnlineLink.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"
#include "tests/core/CoreFixture.h"

namespace {

using coretest::CoreTest;

class PlayerInfoTest : public CoreTest {
 protected:
  // Counts the recorded cloud calls by function name; each match adds 1. The number is a running
  // total, so a second upload in a test shows as 2.
  int Uploads() const {
    int n = 0;
    for (auto& c : online_.cloudCalls) n += c.func == "SaveToUserInternal";
    return n;
  }
};

TEST_F(PlayerInfoTest, AFreshProfileStartsWithTheNewRecordAndItsTurretRecords) {
  PlayerInfo& p = StartGame();
  EXPECT_EQ(PlayerInfo::Instance(), &p);
  EXPECT_EQ(p.Coin(), 500);
  for (int i = 0; i < 63; ++i) EXPECT_EQ(p.LoadHaveTurret(i), i < 5) << i;
  EXPECT_EQ(p.LoadInfoLevels(20), 2);
  EXPECT_EQ(p.MyDeckIndex(), 0);
  EXPECT_EQ(p.DeckSet1(), (std::vector<int>{0, 1, 2, 3, 4}));
  auto list = p.GetTurretDataList();
  ASSERT_EQ(list.size(), 63u);
  EXPECT_EQ(list[40]->Id, 41);
  EXPECT_EQ(list[40]->Gradle, 2);
  EXPECT_EQ(list[40]->InfoLevel, 5);
  // Attack is 41 * 100 + 5 = 4105, the id and the info level in one number, so a record built from
  // the wrong row or the wrong level would show.
  EXPECT_EQ(list[40]->Attack, 41 * 100 + 5);
  EXPECT_FLOAT_EQ(list[40]->AtkSpeed, 0.5f);
  EXPECT_FALSE(p.isDirty);
}

TEST_F(PlayerInfoTest, ASecondProfileDestroysItself) {
  PlayerInfo& p = StartGame();
  auto* go = eng::GameObject::Create("PlayerInfo2");
  go->AddComponent<PlayerInfo>();
  // A frame is run with both components present before Instance is checked against the first one.
  RunFrames(1);
  EXPECT_EQ(PlayerInfo::Instance(), &p);
}

TEST_F(PlayerInfoTest, InfoLevelsReadNoHigherThanTwelve) {
  PlayerInfo& p = StartGame();
  // Written past the setters, so the limit must be applied when reading: 40 is stored, 12 comes
  // back.
  p.mProgress.data.InfoLevels[3] = 40;
  EXPECT_EQ(p.LoadInfoLevels(3), 12);
  eng::LogCapture log;
  // 63 is one past the last index and -1 one before the first. Both read as level 1 instead of
  // touching the array.
  EXPECT_EQ(p.LoadInfoLevels(63), 1);
  EXPECT_EQ(p.LoadInfoLevels(-1), 1);
  EXPECT_TRUE(log.Contains("outside 0..62", eng::LogLevel::Warning));
}

TEST_F(PlayerInfoTest, CopiesBecomeCoinsAtTheTopInfoLevel) {
  struct Case {
    const char* what;
    int level;
    int held;
    int added;  // -1: set the level to 12 instead of adding copies
    int price;
    int coinsAfter;
    int copiesAfter;
  };
  // First case: 3 + 2 = 5 copies at 10 coins make 50, so 500 becomes 550. Second: 4 copies at 50
  // make 200, so 700. Third: level 11 is below the top, so the 5 copies stay and no coins are
  // paid.
  const Case cases[] = {
      {"adding 2 to 3 held at level 12", 12, 3, 2, 10, 550, 0},
      {"reaching level 12 with 4 held", 11, 4, -1, 50, 700, 0},
      {"adding at level 11 keeps copies", 11, 3, 2, 10, 500, 5},
  };
  PlayerInfo& p = StartGame();
  for (const Case& c : cases) {
    // A new record puts the coins back to 500, otherwise the payout of one case would be added to
    // the next.
    p.mProgress.data = CSaveGame::SaveData();
    const int index = 7;  // grade 0
    // The price is set for grade 0, the grade of the turret at this index.
    online_.turretPrices[0] = c.price;
    // Level and copies are set directly, so that nothing is converted before the step under test.
    p.mProgress.data.InfoLevels[index] = c.level;
    p.mProgress.data.InventoryTurret[index] = c.held;
    if (c.added < 0) {
      p.SetInfoLevels(index, 12);
      EXPECT_EQ(p.GetTurretDataList()[index]->InfoLevel, 12) << c.what;
    } else {
      p.AddInvenToryTurret(index, c.added);
    }
    EXPECT_EQ(p.Coin(), c.coinsAfter) << c.what;
    EXPECT_EQ(p.LoadInventoryTurret(index), c.copiesAfter) << c.what;
    EXPECT_EQ(p.GetTurretDataList()[index]->InvenCnt, c.copiesAfter) << c.what;
  }
}

TEST_F(PlayerInfoTest, SettingLevelElevenConvertsNothing) {
  PlayerInfo& p = StartGame();
  p.mProgress.data.InventoryTurret[7] = 4;
  // One level short of the top: the 4 copies must stay copies and the coins stay at 500.
  p.SetInfoLevels(7, 11);
  EXPECT_EQ(p.Coin(), 500);
  EXPECT_EQ(p.LoadInventoryTurret(7), 4);
}

TEST_F(PlayerInfoTest, CopiesOfATurretNotOwnedMakeItOwnedAndNew) {
  PlayerInfo& p = StartGame();
  ASSERT_FALSE(p.LoadHaveTurret(30));
  p.AddInvenToryTurret(30, 3);
  EXPECT_TRUE(p.LoadHaveTurret(30));
  EXPECT_TRUE(p.GetNewTurret(30));
  EXPECT_EQ(p.LoadInventoryTurret(30), 3);
  // Owning it saved the record; the copies wait for the caller's save.
  auto stored = CSaveGame::FromString(eng::SecurePrefs::GetString("ameState"));
  // Parsing the stored text, not looking at the live record, proves that the save was really
  // written.
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->data.HaveTurrets[30]);
}

TEST_F(PlayerInfoTest, BuyRubyChecksTheBalanceAndCountsSpendsOnThisPhone) {
  PlayerInfo& p = StartGame();
  // One ruby short of the price. The refusal must come before anything is counted or sent to the
  // wallet.
  online_.ruby = 29;
  EXPECT_FALSE(p.BuyRuby(30, "Test", nullptr, nullptr));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Ruby_Use", 0), 0);
  EXPECT_TRUE(online_.spends.empty());
  // Zero and negative prices are refused although the balance of 29 would cover them.
  EXPECT_FALSE(p.BuyRuby(-5, "Test", nullptr, nullptr));
  EXPECT_FALSE(p.BuyRuby(0, "Test", nullptr, nullptr));

  // A balance equal to the price is enough.
  online_.ruby = 30;
  bool paid = false;
  EXPECT_TRUE(p.BuyRuby(
      30, "Test", [&] { paid = true; }, nullptr));
  EXPECT_FALSE(paid) << "the wallet answers in a later frame";
  RunFrames();
  EXPECT_TRUE(paid);
  // The count is 1 after four calls, as the three refused ones do not count.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Ruby_Use", 0), 1);
  ASSERT_EQ(online_.spends.size(), 1u);
  EXPECT_EQ(online_.spends[0].name, "Test");
  EXPECT_EQ(online_.spends[0].value, 30);
  ASSERT_FALSE(online_.events.empty());
  EXPECT_EQ(online_.events.back().first, "Ruby_Use");
  EXPECT_EQ(online_.events.back().second, (nlohmann::json{{"UsePath", "Test"}, {"AddValue", 30}}));
}

TEST_F(PlayerInfoTest, AFailedSpendReachesTheCallerWithError) {
  PlayerInfo& p = StartGame();
  online_.ruby = 100;
  online_.spendSucceeds = false;
  std::string got;
  bool paid = false;
  // True means only that the spend was started. Whether it was paid is told later by one of the
  // two callbacks, so callers must not hand out goods on the return value.
  EXPECT_TRUE(p.BuyRuby(
      10, "Item", [&] { paid = true; }, [&](const std::string& e) { got = e; }));
  RunFrames();
  EXPECT_FALSE(paid);
  EXPECT_EQ(got, "error");
}

TEST_F(PlayerInfoTest, FirstUseEventsAtTheFirstThirdFifthSeventhTenthTwentiethAndThirtiethSpend) {
  PlayerInfo& p = StartGame();
  online_.ruby = 1000;
  // The 31st spend goes one past the last milestone, so an event too many would show in the list.
  // No frame runs before the check, so the events must be written at the call and not at the
  // wallet's answer.
  for (int i = 0; i < 31; ++i) ASSERT_TRUE(p.BuyRuby(1, "Count", nullptr, nullptr));
  std::vector<std::string> names;
  for (auto& a : online_.analytics) {
    EXPECT_EQ(a[1], "FirstUse");
    EXPECT_EQ(a[2], "1");
    names.push_back(a[0]);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Ruby_Use_1", "Ruby_Use_3", "Ruby_Use_5", "Ruby_Use_7", "Ruby_Use_10",
                                             "Ruby_Use_20", "Ruby_Use_30"}));
}

TEST_F(PlayerInfoTest, AddRubyCreditsTheWalletAndWritesThePlayerEvent) {
  PlayerInfo& p = StartGame();
  p.AddRuby(15, "Quest");
  ASSERT_EQ(online_.credits.size(), 1u);
  EXPECT_EQ(online_.credits[0].name, "Quest");
  EXPECT_EQ(online_.credits[0].value, 15);
  EXPECT_EQ(online_.events.back().first, "AddRuby_Quest");
  EXPECT_EQ(online_.events.back().second, (nlohmann::json{{"AddPath", "Quest"}, {"AddValue", 15}}));
}

TEST_F(PlayerInfoTest, TheRecordIsUploadedAtEverySaveAfterTheFirstChangeOfTheRun) {
  PlayerInfo& p = StartGame();
  // Saving an unchanged profile writes it to the device but uploads nothing.
  p.SaveProgress();
  p.SetHaveTurret(10, true);  // saves without marking
  EXPECT_EQ(Uploads(), 0);
  EXPECT_TRUE(eng::SecurePrefs::HasKey("ameState"));

  p.AddCoin(1);
  EXPECT_EQ(Uploads(), 0) << "AddCoin does not save by itself";
  p.SaveProgress();
  EXPECT_EQ(Uploads(), 1);
  // Nothing changed since the last save, yet this one uploads too: the first change turns
  // uploading on for the later saves.
  p.SaveProgress();
  EXPECT_EQ(Uploads(), 2);
  const auto& call = online_.cloudCalls.back();
  ASSERT_EQ(call.args.size(), 1u);
  EXPECT_TRUE(call.playStream);
  auto sent = CSaveGame::FromString(call.args[0]);
  ASSERT_TRUE(sent);
  // The single argument is the whole record as text, with 500 + 1 coins.
  EXPECT_EQ(sent->data.Coin, 501);
  RunFrames();  // the ignored answer arrives without harm
}

TEST_F(PlayerInfoTest, OperationsMarkTheProfileAsTheyShould) {
  struct Case {
    const char* what;
    std::function<void(PlayerInfo&)> op;
    bool marks;
  };
  // The rows run in order on one profile, so a "same" row relies on the value that the start or an
  // earlier row left. Writing an equal value does not decide the mark by itself: AddCoin(0) and an
  // equal clear quest mark, an equal state quest does not.
  const std::vector<Case> cases = {
      {"AddCoin 0", [](PlayerInfo& p) { p.AddCoin(0); }, true},
      {"BuyCoin", [](PlayerInfo& p) { p.BuyCoin(5); }, true},
      {"same deck index", [](PlayerInfo& p) { p.set_MyDeckIndex(0); }, false},
      {"other deck index", [](PlayerInfo& p) { p.set_MyDeckIndex(2); }, true},
      {"same deck slot", [](PlayerInfo& p) { p.SetDeckSet2(1, 1); }, false},
      {"other deck slot", [](PlayerInfo& p) { p.SetDeckSet3(1, 9); }, true},
      {"same copies", [](PlayerInfo& p) { p.SetInventoryTurret(0, 0); }, false},
      {"other copies", [](PlayerInfo& p) { p.SetInventoryTurret(0, 4); }, true},
      {"same level", [](PlayerInfo& p) { p.SetInfoLevels(0, 1); }, false},
      {"add copies", [](PlayerInfo& p) { p.AddInvenToryTurret(0, 0); }, true},
      {"have turret", [](PlayerInfo& p) { p.SetHaveTurret(20, true); }, false},
      {"new flag", [](PlayerInfo& p) { p.SetNewTurret(0, true); }, false},
      {"same clear quest", [](PlayerInfo& p) { p.Save_ClearQuest(2, 0); }, true},
      {"same state quest", [](PlayerInfo& p) { p.Save_StateQuest(2, 0); }, false},
      {"other state quest", [](PlayerInfo& p) { p.Save_StateQuest(2, 1); }, true},
      {"stage reward count", [](PlayerInfo& p) { p.set_StageRewardOpenCnt(9); }, false},
      {"scores", [](PlayerInfo& p) { p.set_HighScoreTotal(9); }, false},
      {"same rating", [](PlayerInfo& p) { p.set_Pvp_Rating(0); }, false},
      {"box time", [](PlayerInfo& p) { p.SaveBattleBoxTime(0, 60); }, false},
      {"same box slot", [](PlayerInfo& p) { p.SaveBattleBoxSlots(0, -1); }, false},
      {"stage star", [](PlayerInfo& p) { p.set_StageStar(0); }, true},
      {"tutorial", [](PlayerInfo& p) { p.SetTutorialState(2); }, false},
      {"same thunder", [](PlayerInfo& p) { p.set_ItemThunder(5); }, false},
      {"limit pack", [](PlayerInfo& p) { p.set_LimitPackIndex(0); }, true},
  };
  PlayerInfo& p = StartGame();
  for (const Case& c : cases) {
    // Cleared for each row, or a mark from an earlier row would carry over.
    p.isDirty = false;
    c.op(p);
    EXPECT_EQ(p.isDirty, c.marks) << c.what;
  }
}

TEST_F(PlayerInfoTest, TheServerCopyReplacesTheRecordOnlyWithMorePlayingTime) {
  PlayerInfo& p = StartGame();
  p.mProgress.data.TotalMilliseconds = 5000;
  p.mProgress.data.Coin = 900;
  nlohmann::json server = nlohmann::json::parse(CSaveGame().ToString());
  // Fewer coins and a higher info level than the local record, so a replacement shows in both.
  server["Coin"] = 10;
  server["InfoLevels"][0] = 9;

  // Equal time is not newer, so the local 900 coins stay.
  server["TotalMilliseconds"] = 5000.0;
  EXPECT_FALSE(p.TakeServerCopyIfNewer(server.dump()));
  EXPECT_EQ(p.Coin(), 900);
  EXPECT_FALSE(p.TakeServerCopyIfNewer(""));
  EXPECT_FALSE(p.TakeServerCopyIfNewer("{broken"));
  EXPECT_EQ(p.Coin(), 900);

  // Half a millisecond more is enough, so the times must be compared with their fractions.
  server["TotalMilliseconds"] = 5000.5;
  EXPECT_TRUE(p.TakeServerCopyIfNewer(server.dump()));
  EXPECT_EQ(p.Coin(), 10) << "a longer-played copy wins even with less progress";
  EXPECT_EQ(p.GetTurretDataList()[0]->InfoLevel, 9) << "the turret records follow the new record";
}

TEST_F(PlayerInfoTest, AnUnreadableServerCopyLeavesTheLocalRecord) {
  PlayerInfo& p = StartGame();
  p.AddCoin(100);
  eng::LogCapture log;
  EXPECT_FALSE(p.LoadServerData("not a record"));
  // 500 + 100 coins: the failed load must leave the unsaved change in place too.
  EXPECT_EQ(p.Coin(), 600);
  EXPECT_TRUE(log.Contains("server copy", eng::LogLevel::Error));
}

TEST_F(PlayerInfoTest, BattleBoxTimesCountFromTheServerClock) {
  PlayerInfo& p = StartGame();
  online_.unixTime = 1000;
  // The seconds are added to the server time and the end is stored: 1000 + 3600 = 4600. With -1
  // the end is 999, already in the past.
  p.SaveBattleBoxTime(2, 3600);
  EXPECT_EQ(p.LoadBattleBoxTime(2), 4600);
  p.SaveBattleBoxTime(1, -1);
  EXPECT_EQ(p.LoadBattleBoxTime(1), 999);
  eng::LogCapture log;
  // Slot 4 is the first index past the range, and a read at 7 must give -1.
  p.SaveBattleBoxTime(4, 1);
  EXPECT_EQ(p.LoadBattleBoxSlots(7), -1);
  EXPECT_TRUE(log.Contains("outside 0..3", eng::LogLevel::Warning));
}

TEST_F(PlayerInfoTest, MusicAndEffectSwitchesUseThePlainPreferences) {
  PlayerInfo& p = StartGame();
  EXPECT_TRUE(p.isBgmOn());
  p.set_isBgmOn(false);
  // The stored value is inverted: 1 is off and 0 is on. The default of -1 makes a missing key fail
  // the check.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("BGM", -1), 1);
  EXPECT_FALSE(p.isBgmOn());
  eng::PlayerPrefs::SetInt("SOUND", 1);
  EXPECT_FALSE(p.isSoundOn());
  p.set_isSoundOn(true);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("SOUND", -1), 0);
}

}  // namespace
