// The backend snapshot's readers, the login holder's small services, and the game-services and analytics
// stand-ins behind their facades.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "core/CoreOnlineLink.h"
#include "engine/app/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/GameServices.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "online/AccountDelete.h"
#include "online/FirebaseManager.h"
#include "online/OnlineCoreLink.h"
#include "online/OnlineServices.h"
#include "online/PlayFabManager.h"
#include "online/PlayfabData.h"
#include "online/PlayfabText.h"
#include "online/SocialManager.h"
#include "tests/online/OnlineFixture.h"

using nlohmann::json;

namespace onlinetest {
namespace {

// Feeds known replies and texts to the snapshot, mailbox, login holder, social, analytics, text
// table and account deletion code, and checks what each hands on. Results are caught at the edges:
// hooks on OnlineCoreLink record what would reach the game, a fake transport records what would
// reach the backend, and PlayerPrefs and files in the data directory show what is kept. Where an
// answer is asynchronous the test runs engine frames before looking; where it is checked without a
// frame, the immediate effect is part of the expectation.
class SnapshotAndFacadesTest : public OnlineTest {};

TEST_F(SnapshotAndFacadesTest, LeaderboardRowsReplaceTheBoardAndTheOwnRowReachesTheProfile) {
  std::vector<std::tuple<std::string, int, std::string>> scores;
  OnlineCoreLink::Get().setMyScore = [&](const std::string& id, int s, const std::string& m) {
    scores.emplace_back(id, s, m);
  };
  PlayfabData data;
  // The second row carries its score as text and has no position or metadata. It must still become
  // a row, with defaults in place of what cannot be read.
  data.SetRanks("PvpRank",
                R"([{"name":"a","score":10,"position":0,"metadata":"3|1|2|3|4|5"},{"name":"b","score":"7"}])");
  ASSERT_EQ(data.LeaderBaord["PvpRank"].size(), 2u);
  EXPECT_EQ(data.LeaderBaord["PvpRank"][0].metaData, "3|1|2|3|4|5");
  EXPECT_EQ(data.LeaderBaord["PvpRank"][1].score, 0) << "a score that is not a JSON integer reads as 0";
  EXPECT_FALSE(data.LeaderBaord["PvpRank"][1].metaData.has_value());
  data.SetRanks("PvpRank", "[]");
  EXPECT_TRUE(data.LeaderBaord["PvpRank"].empty());
  // Unreadable text must not throw, and the board's entry stays in the map.
  data.SetRanks("PvpRank", "not json");
  EXPECT_TRUE(data.LeaderBaord.count("PvpRank"));

  EXPECT_EQ(data.GetMyScore("TotalRank"), 0);
  data.SetMyRank("PvpRank", R"({"name":"me","score":1234,"position":4,"metadata":"9|1|1|1|1|1"})");
  EXPECT_EQ(data.GetMyScore("PvpRank"), 1234);
  // One call in all: SetMyRank passes the own score on, while the three SetRanks calls above pass
  // on nothing.
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0], std::make_tuple(std::string("PvpRank"), 1234, std::string("9|1|1|1|1|1")));
}

TEST_F(SnapshotAndFacadesTest, MailboxReadsNumbersFromTextsAndDeleteAllCreditsTheSum) {
  // Starts true, so a false afterwards proves that the hook was called.
  bool newMail = true;
  std::vector<std::pair<int, std::string>> credits;
  auto& link = OnlineCoreLink::Get();
  link.setIsNewMail = [&](bool v) { newMail = v; };
  link.addRuby = [&](int v, const std::string& path) { credits.emplace_back(v, path); };
  PlayfabData data;
  // The rows mix numbers and numeric texts on purpose. The fourth has a MessageIndex that is no
  // number and lacks the other fields, so it is dropped while its neighbours stay.
  json reply = {
      {"error", false},
      {"isNewMail", 0},
      {"mailList",
       {{"MailList",
         {{{"Id", "1"},
           {"MessageIndex", 4},
           {"RankIndex", "2"},
           {"ItemCode", "RB"},
           {"ItemValue", 100},
           {"ExpiredTime", "1700000000"}},
          {{"Id", 2},
           {"MessageIndex", 1},
           {"RankIndex", 0},
           {"ItemCode", "RB"},
           {"ItemValue", "50"},
           {"ExpiredTime", 1}},
          {{"Id", 3}, {"MessageIndex", 1}, {"RankIndex", 0}, {"ItemCode", "RB"}, {"ItemValue", 0}, {"ExpiredTime", 1}},
          {{"Id", 9}, {"MessageIndex", "x"}}}}}}};
  data.SetMail(reply);
  ASSERT_EQ(data.listMailData.size(), 3u) << "a row without its numbers is left out";
  EXPECT_EQ(data.listMailData[0].RankIndex, 2);
  EXPECT_EQ(data.listMailData[0].ExpiredTime, 1700000000);
  EXPECT_FALSE(newMail) << "isNewMail 0 clears the mark even with mail held";
  // An id that is not held returns false and leaves the list as it was.
  EXPECT_FALSE(data.DeleteMail(42));
  EXPECT_EQ(data.listMailData.size(), 3u);
  // 100 + 50 + 0 = 150, with the "50" sent as text counted as a number.
  EXPECT_EQ(data.DeleteAllMail(), 150);
  EXPECT_TRUE(data.listMailData.empty());
  // The whole sum goes out as one credit, not one for each mail.
  EXPECT_EQ(credits, (std::vector<std::pair<int, std::string>>{{150, "OpenMail"}}));
}

TEST_F(SnapshotAndFacadesTest, LoginHolderKeepsItsDeviceTagAndSendsNoEventBeforeTheLogin) {
  FakeTransport& fake = UseFake();
  auto* manager = PlayFabManager::GetOrCreate();
  eng::Engine::Get().RunFrames(1);
  std::string tag = manager->GetDeviceTag();
  EXPECT_EQ(tag.size(), 32u);
  // The tag is made once and then read back; a second call that made a new one would give the
  // device another identity.
  EXPECT_EQ(manager->GetDeviceTag(), tag);
  EXPECT_EQ(eng::PlayerPrefs::GetString("DeviceTag"), tag);

  manager->WriteEvent("Ruby_Use", {{"UsePath", "Box"}, {"AddValue", 10}});
  eng::Engine::Get().RunFrames(2);
  // Frames have run, so a queued event would have gone out by now; before the login it must not
  // reach the transport.
  EXPECT_TRUE(fake.sent.empty());

  // A second holder gives way to the first.
  auto* second = eng::GameObject::Create("Second")->AddComponent<PlayFabManager>();
  // The handle turns false when its component is destroyed, so the check after the frame does not
  // need the raw pointer.
  eng::Handle<PlayFabManager> h(second);
  eng::Engine::Get().RunFrames(1);
  EXPECT_FALSE(h);
  EXPECT_EQ(PlayFabManager::Instance, manager);

  EXPECT_EQ(PlayfabText::GetValue("1"), "") << "an instance made by code has no table";
}

TEST_F(SnapshotAndFacadesTest, GameServicesIdentityIsPrivateAndKeptAcrossRuns) {
  auto* social = SocialManager::Instance();
  ASSERT_NE(social, nullptr);
  EXPECT_FALSE(social->Authenticate());
  int answers = 0;
  bool last = false;
  social->del_SignIn.Add([&](bool ok) {
    ++answers;
    last = ok;
  });
  social->SignIn(false);
  EXPECT_EQ(answers, 0) << "the answer comes in a later frame";
  eng::Engine::Get().RunFrames(1);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(last);
  EXPECT_TRUE(social->Authenticate());
  std::string id = eng::GameServices::Get().localUserId();
  ASSERT_FALSE(id.empty());

  struct stat st {};
  ASSERT_EQ(::stat(eng::DataDir::File(eng::GameServices::kIdentityFile).c_str(), &st), 0);
  // The mask keeps the permission bits alone; 0600 lets the owner read and write and gives nobody
  // else access.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Sign-out leaves the backend login too; the next run finds the same identity.
  auto* manager = PlayFabManager::GetOrCreate();
  eng::Engine::Get().RunFrames(1);
  social->SignOut();
  EXPECT_FALSE(social->Authenticate());
  EXPECT_FALSE(manager->isLogin());
  // Reset plays the part of a new run: what follows has to find the identity again from what was
  // kept on disk.
  eng::GameServices::Get().Reset();
  eng::GameServices::Get().Authenticate(true, nullptr);
  // Checked with no frame in between, so the id is available as soon as Authenticate returns, even
  // though its callback comes later.
  EXPECT_EQ(eng::GameServices::Get().localUserId(), id);

  eng::GameServices::Get().SetFailSignIn(true);
  social->SignIn(false);
  eng::Engine::Get().RunFrames(1);
  // last was true after the first sign-in, so false shows that the failed attempt was answered as
  // well.
  EXPECT_FALSE(last);
}

TEST_F(SnapshotAndFacadesTest, AchievementsGoOutOncePerDeviceAndEventsBecomeJsonLines) {
  auto* social = SocialManager::Instance();
  social->unlockAchievement(SocialManager::ACH_CLEAR_1_STAGE);
  social->unlockAchievement(SocialManager::ACH_CLEAR_1_STAGE);
  social->reportLeaderboard(SocialManager::LEADER_STAGE, 5);
  social->reportLeaderboard(SocialManager::LEADER_STAGE, 5);
  const auto& sent = eng::GameServices::Get().sent();
  // The repeated achievement is sent once and the repeated leaderboard score twice: 1 + 2 = 3.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].kind, "achievement");
  // This stored flag is what marks the achievement as already sent on the device.
  EXPECT_EQ(eng::PlayerPrefs::GetInt(SocialManager::ACH_CLEAR_1_STAGE), 1);

  auto* firebase = eng::GameObject::Create("Firebase")->AddComponent<FirebaseManager>();
  eng::Engine::Get().RunFrames(1);
  ASSERT_EQ(FirebaseManager::Instance(), firebase);
  firebase->LogEvent("FirstEntry");
  firebase->LogEvent("StageStart", "StageNo", "3");
  // The log is read while the analytics object is still alive, so both events must already be in
  // the file when LogEvent returns.
  std::ifstream in(eng::DataDir::File(eng::Analytics::kLogFile));
  std::vector<json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "FirstEntry");
  EXPECT_EQ(lines[1]["params"], (json{{"StageNo", "3"}}));
  EXPECT_TRUE(lines[1]["time"].is_string());
}

TEST_F(SnapshotAndFacadesTest, PlayfabTextFallsBackToEnglishForAMissingLanguage) {
  auto* text = eng::GameObject::Create("PlayfabText")->AddComponent<PlayfabText>();
  // Covers a quoted cell with a comma inside, CRLF line ends, and a row with empty cells. The
  // doubled backslash puts a backslash and an n into the table, which the lookup turns into a line
  // break.
  text->_textCSV = "key,en,ko,zhTW\r\n22,\"Server, closed\",ko22,tw22\r\n30,Taken\\nagain,,\r\n";
  eng::Engine::Get().RunFrames(1);
  ASSERT_EQ(PlayfabText::I(), text);
  std::string lang = "ko";
  // The language is asked through the hook at lookup time, so changing lang affects the next
  // GetValue without loading the table again.
  OnlineCoreLink::Get().language = [&] { return lang; };
  EXPECT_EQ(PlayfabText::GetValue("22"), "ko22");
  // The code "zht" selects the column headed zhTW.
  lang = "zht";
  EXPECT_EQ(PlayfabText::GetValue("22"), "tw22");
  // There is no fr column, so the en cell is returned, with its comma kept and its quotes gone.
  lang = "fr";
  EXPECT_EQ(PlayfabText::GetValue("22"), "Server, closed");
  lang = "en";
  EXPECT_EQ(PlayfabText::GetValue("30"), "Taken\nagain");
  EXPECT_EQ(PlayfabText::GetValue("99"), "");
}

TEST_F(SnapshotAndFacadesTest, CoreReachesTheCloudFunctionsAndTheWalletThroughTheBinding) {
  FakeTransport& fake = UseFake();
  fake.reply = [](const backend::Request& r) { return FakeTransport::CloudOk(r, json{{"error", false}}); };
  // Fills the hooks of CoreOnlineLink, through which the core calls below reach the online code.
  OnlineServices::Bind();
  auto& core = CoreOnlineLink::Get();
  ASSERT_TRUE(core.callCloudFunction);
  int outcomes = 0;
  core.callCloudFunction("SaveToUserInternal", {"{}"}, true, [&](const json* result, const std::string* error) {
    ++outcomes;
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ((*result)["error"], false);
  });
  eng::Engine::Get().RunFrames(3);
  EXPECT_EQ(outcomes, 1);
  ASSERT_EQ(fake.sent.size(), 1u);
  // The single argument goes out under "arg1" as the text "{}" and is not parsed into an object.
  EXPECT_EQ(*FakeTransport::Parameter(fake.sent[0]), (json{{"arg1", "{}"}}));

  // With no wallet in the scenes a spend fails at once rather than hanging its caller.
  std::string why;
  core.useRuby("Box", 5, nullptr, [&](const std::string& w) { why = w; });
  // No frame has run since the call, so the failure callback must have been called before useRuby
  // returned.
  EXPECT_EQ(why, "error");
  EXPECT_EQ(core.getRuby(), 0);
  // The link outlives this test, so the bound hooks are removed again.
  CoreOnlineLink::Reset();
}

TEST_F(SnapshotAndFacadesTest, DeletionRepliesCountAsDoneOnlyWhenTheySaySo) {
  struct Case {
    json reply;
    bool error;
    bool isDelete;
    int days;
  };
  // DaysLeft is the number of whole days plus one: 86399 seconds give 0 + 1 = 1, 86400 give 1 + 1
  // = 2, and 604800 give 7 + 1 = 8. A missing "error", or one that is not a readable boolean,
  // counts as an error.
  const std::vector<Case> cases = {
      {json{{"error", false}, {"isDelete", true}, {"remainingTime", 0}}, false, true, 1},
      {json{{"error", false}, {"isDelete", true}, {"remainingTime", 86399}}, false, true, 1},
      {json{{"error", false}, {"isDelete", true}, {"remainingTime", "86400"}}, false, true, 2},
      {json{{"error", false}, {"isDelete", true}, {"remainingTime", 604800}}, false, true, 8},
      {json{{"error", false}}, false, false, 1},
      {json{{"isDelete", true}}, true, true, 1},
      {json{{"error", "maybe"}}, true, false, 1},
  };
  for (const auto& c : cases) {
    JoinToCheckModel m = JoinToCheckModel::From(c.reply);
    EXPECT_EQ(m.error, c.error) << c.reply.dump();
    EXPECT_EQ(m.isDelete, c.isDelete) << c.reply.dump();
    EXPECT_EQ(m.DaysLeft(), c.days) << c.reply.dump();
    EXPECT_EQ(ResultDeleteAccountModel::From(c.reply).error, c.error) << c.reply.dump();
  }

  FakeTransport& fake = UseFake();
  auto* deleter = eng::GameObject::Create("AccountDelete")->AddComponent<AccountDelete>();
  std::vector<std::string> outcomes;
  for (json reply : {json{{"error", true}}, json::object(), json{{"error", false}}}) {
    // The reply is captured by value, so the stored handler does not depend on the loop variable.
    fake.reply = [reply](const backend::Request& r) { return FakeTransport::CloudOk(r, reply); };
    deleter->RequestDeleteAccount([&] { outcomes.push_back("success"); }, [&] { outcomes.push_back("failed"); });
    eng::Engine::Get().RunFrames(2);
  }
  // The empty object fails like the explicit error: success needs "error" to be present and false.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"failed", "failed", "success"}));
  EXPECT_EQ(FakeTransport::Function(fake.sent[0]), "registDeletePlayerAccount");
  EXPECT_EQ(FakeTransport::Parameter(fake.sent[0]), nullptr);
}

}  // namespace
}  // namespace onlinetest
