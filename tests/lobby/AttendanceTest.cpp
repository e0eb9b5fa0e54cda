// The attendance calendar from the social menu, against the in-process backend that checks and records
// each claim: the first claim, the same day, the next day and the wrap after step 35, a replayed claim
// and a lost answer.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "core/PlayerInfo.h"
#include "lobby/AttendanceStepPopup.h"
#include "lobby/ScreenMain.h"
#include "lobby/StepBox.h"
#include "online/CurrencyManager.h"
#include "online/PlayFabManager.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

class Attendance : public LobbyTest {
 protected:
  void ToLobby() {
    ASSERT_TRUE(StartGame({"--lang", "en"}));
    ASSERT_TRUE(ReachLogin());
    PlayerInfo::Instance()->SetTutorialState(3);
    ASSERT_TRUE(SignInAs("Regular"));
    ASSERT_TRUE(RunUntilScene("Main"));
    RunFrames(30);
  }
  AttendanceStepPopup* Open() {
    if (!Press("UI/Main/TopBar/ButtonGame") || (RunFrames(2), !Press("UI/UIPopup/SocalPopup/Panel/ButtonStepReward")))
      return nullptr;
    RunFrames(2);
    eng::GameObject* go = Find("UI/UIPopup/AttendanceStepPopup");
    return go && go->activeInHierarchy() ? go->GetComponent<AttendanceStepPopup>() : nullptr;
  }
  void Close() {
    Press("UI/UIPopup/AttendanceStepPopup/Panel/ButtonClose");
    RunFrames(2);
  }
  bool Claim(int k) { return Press("UI/UIPopup/AttendanceStepPopup/Panel/Box" + std::to_string(k)); }
  void Settle() {
    RunUntil([] { return false; }, 120);
  }
  // The stored last claim, as an earlier day's record would read.
  void LastClaim(int index, const std::string& when) {
    StepRewardModel m;
    m.ItemIndex = index;
    m.ItemID = "GD";
    m.RewardDateTime = when;
    PlayFabManager::Instance->Progress.Set_U_ReadOnlyData("AttendanceStep", m.ToJson());
  }
  int Tappable(AttendanceStepPopup* p) {
    int n = 0, at = -1;
    for (int k = 0; k < 7; ++k)
      if (p->_stepBoxs[k]->buttonActive()) ++n, at = k;
    return n == 1 ? at : -n - 1;
  }
};

TEST_F(Attendance, TheFirstClaimIsPaidOnceAndTheSameDayOffersNothingMore) {
  ToLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  AttendanceStepPopup* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Tappable(p), 0) << "a first opening offers step 1";
  EXPECT_EQ(p->targetItem.ItemIndex, 0);
  EXPECT_EQ(p->_stepBoxs[0]->ItemID, "GD");
  int coins = pi->Coin();
  ASSERT_TRUE(Claim(0));
  Settle();
  EXPECT_EQ(pi->Coin(), coins + 1000);
  EXPECT_TRUE(p->_stepBoxs[0]->_useImg->activeSelf());
  // The same step sent again: the server refuses a second claim on one day, and nothing is paid.
  ASSERT_TRUE(Claim(0));
  Settle();
  EXPECT_EQ(pi->Coin(), coins + 1000);
  Close();

  p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Tappable(p), -1) << "nothing is claimable again today";
  EXPECT_TRUE(p->_stepBoxs[0]->_useImg->activeSelf());
}

TEST_F(Attendance, ANewDayOffersTheNextStepAndAfterStep35ItGoesOnAtStep8) {
  ToLobby();
  struct Case {
    int last;
    int index, box;  // the step offered and its place on the page
  } cases[] = {{0, 1, 1}, {6, 7, 0}, {20, 21, 0}, {33, 34, 6}, {34, 7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    LastClaim(c.last, "2020-01-02T10:00:00Z");
    AttendanceStepPopup* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->targetItem.ItemIndex, c.index);
    EXPECT_EQ(Tappable(p), c.box);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(p->_stepBoxs[k]->_useImg->activeSelf(), k < c.box) << k;
    Close();
  }
}

TEST_F(Attendance, ALostAnswerPaysNothingAndLeavesTheStepToTryAgain) {
  ToLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  AttendanceStepPopup* p = Open();
  ASSERT_NE(p, nullptr);
  int coins = pi->Coin();
  SetFault("PutAttendanceStepReward", Fault::Transport);
  ASSERT_TRUE(Claim(0));
  Settle();
  EXPECT_EQ(pi->Coin(), coins);
  EXPECT_FALSE(p->_stepBoxs[0]->_useImg->activeSelf());
  EXPECT_FALSE(Active("UI/UIPopup/AttendanceStepPopup/Loading"));
  ClearFaults();
  ASSERT_TRUE(Claim(0)) << "the step stays tappable";
  Settle();
  EXPECT_EQ(pi->Coin(), coins + 1000);
}

TEST_F(Attendance, ABoxStepOpensItsBoxOnTheMainScreenAndClosesThePopups) {
  ToLobby();
  LastClaim(3, "2020-01-02T10:00:00Z");
  // The server holds no such earlier claims, so its answer is the one it gives on that later day.
  SetFault("PutAttendanceStepReward", Fault::Edit, [](nlohmann::json& body) { body["result"]["error"] = false; });
  AttendanceStepPopup* p = Open();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->targetItem.ItemID, "Freepack");
  ASSERT_TRUE(Claim(4));
  Settle();
  EXPECT_FALSE(PopupShown("AttendanceStepPopup"));
  auto* main = Find("UI/Main")->GetComponent<ScreenMain>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->openedBoxes(), std::vector<std::string>{"Freepack"}) << "the main screen opened the step's box";
  EXPECT_EQ(StepRewardModel::FromJson(PlayFabManager::Instance->Progress.U_ReadOnlyData["AttendanceStep"])->ItemIndex,
            4);
}

// The server's record of the last claim, set while the game is not running, as an older claim left it.
void StoreServerClaim(const std::filesystem::path& db, const std::string& record) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.string().c_str(), &h), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(h, "UPDATE readonly_data SET value = ?1 WHERE key = 'AttendanceStep'", -1, &s, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(h);
  sqlite3_bind_text(s, 1, record.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << sqlite3_errmsg(h);
  EXPECT_EQ(sqlite3_changes(h), 1);
  sqlite3_finalize(s);
  sqlite3_close(h);
}

// Day after day on the server's clock, each day a new run of the game: one claim a UTC day, paid once
// against the server's record, and after step 35 the calendar goes on at step 8.
TEST_F(Attendance, EachServerDayPaysTheNextStepOnceAndStep35IsFollowedByStep8) {
  clock_ = std::make_shared<backend::ManualClock>(Utc(2026, 3, 10, 8));
  struct Run {
    int64_t at;
    const char* storedBefore;  // a server record written before this run, or none
    int offered;               // the step offered (-1: nothing today)
    int coins, rubies;         // what its claim pays
  } runs[] = {
      {Utc(2026, 3, 10, 8), nullptr, 0, 1000, 0},         // the first claim: step 1, coins
      {Utc(2026, 3, 10, 23, 59, 59), nullptr, -1, 0, 0},  // later that day: nothing
      {Utc(2026, 3, 11, 0, 0, 1), nullptr, 1, 0, 20},     // past midnight: step 2, rubies
      {Utc(2026, 3, 13, 12), nullptr, 2, 2000, 0},        // days without a claim do not move the calendar
      {Utc(2026, 3, 14, 9), R"({"ItemIndex":34,"ItemID":"GD","Value":2000,"RewardDateTime":"2026-03-13T09:00:00Z"})", 7,
       2000, 0},
      {Utc(2027, 3, 14, 9), nullptr, 8, 0, 40},  // a year on is a new day too
  };
  bool first = true;
  for (const Run& r : runs) {
    SCOPED_TRACE(r.at);
    if (!first) StopGame();
    if (r.storedBefore) StoreServerClaim(dataDir_ / "backend.db", r.storedBefore);
    clock_->Set(r.at);
    ToLobby();
    first = false;
    PlayerInfo* pi = PlayerInfo::Instance();
    AttendanceStepPopup* p = Open();
    ASSERT_NE(p, nullptr);
    int box = r.offered < 0 ? -1 : r.offered % 7;
    EXPECT_EQ(Tappable(p), r.offered < 0 ? -1 : box);
    if (r.offered < 0) {
      Close();
      continue;
    }
    EXPECT_EQ(p->targetItem.ItemIndex, r.offered);
    int coins = pi->Coin();
    Settle();
    int rubies = CurrencyManager::Instance()->GetRuby();
    ASSERT_TRUE(Claim(box));
    Settle();
    EXPECT_EQ(pi->Coin(), coins + r.coins);
    EXPECT_EQ(CurrencyManager::Instance()->GetRuby(), rubies + r.rubies);
    // The same claim sent again the same day is refused and pays nothing.
    Claim(box);
    Settle();
    p->ButtonBoxOpen("replay");
    Settle();
    EXPECT_EQ(pi->Coin(), coins + r.coins);
    EXPECT_EQ(CurrencyManager::Instance()->GetRuby(), rubies + r.rubies);
    Close();
  }
}

}  // namespace
}  // namespace lobbytest
