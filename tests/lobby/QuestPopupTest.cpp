// The daily quests from the lobby's quest button, against the in-process backend: progress against the
// goals of "DailyQuest", claims credited by the server, a claim replayed, and quest 0 from the other seven.
#include "core/PlayerInfo.h"
#include "engine/ui/Image.h"
#include "lobby/QuestList.h"
#include "lobby/QuestPopUp.h"
#include "lobby/ScreenMain.h"
#include "online/CurrencyManager.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

// Drives the quest popup by presses on the lobby UI and compares the stored quest state, the texts
// on screen and the ruby balance. A test signs in with ToLobby, writes progress or states into
// PlayerInfo and then calls Open. That order matters, because quest states are worked out from the
// saved progress when the popup opens or on Reflash. Taps on rows claim rewards, and ServerRuby
// gives the server time to answer before the balance is read.
class Quests : public LobbyTest {
 protected:
  // Stays void because the ASSERT_ macros return from the function they stand in. A failed one
  // ends this helper, not the test that called it.
  void ToLobby() {
    ASSERT_TRUE(StartGame({"--lang", "en"}));
    ASSERT_TRUE(ReachLogin());
    PlayerInfo::Instance()->SetTutorialState(3);
    ASSERT_TRUE(SignInAs("Quester"));
    ASSERT_TRUE(RunUntilScene("Main"));
    RunFrames(30);
  }
  // Gives null when the button takes no press or the popup is absent or inactive, so callers
  // assert on the result before they use it.
  QuestPopUp* Open() {
    if (!Press("UI/Main/TopBar/ButtonQuest")) return nullptr;
    RunFrames(2);
    eng::GameObject* go = Find("UI/UIPopup/QuestPopUp");
    return go && go->activeInHierarchy() ? go->GetComponent<QuestPopUp>() : nullptr;
  }
  // The quest number is also the name of the row's object, and part may be a deeper path such as
  // "Ruby/Text".
  std::string Row(int i, const char* part) {
    return TextOf("UI/UIPopup/QuestPopUp/Panel/" + std::to_string(i) + "/" + part);
  }
  // True means the row took the press, not that anything was paid: open and claimed quests take
  // taps too.
  bool Tap(int i) { return Press("UI/UIPopup/QuestPopUp/Panel/" + std::to_string(i)); }
  // The condition is never true, so RunUntil uses up its whole limit of 120 and pending calls can
  // finish. Reading the wallet straight after a tap could still give the old balance.
  int ServerRuby() {
    RunUntil([] { return false; }, 120);
    return CurrencyManager::Instance()->GetRuby();
  }
};

TEST_F(Quests, ReachedQuestsAreClaimedOnceAndQuestZeroCountsTheOthers) {
  ToLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  // Goals: 1 watch 3 videos (10 rubies), 2 finish 5 stages (20), 3 win 5 stages (20).
  pi->Save_ClearQuest(1, 3);
  pi->Save_ClearQuest(2, 2);
  pi->Save_ClearQuest(3, 12);
  QuestPopUp* q = Open();
  ASSERT_NE(q, nullptr);
  // One quest exactly at its goal, one short of it and one past it. The text keeps the raw count,
  // so 12 of 5 reads "12/5".
  struct {
    int quest, state;
    const char* progress;
  } rows[] = {{1, QuestPopUp::COMPLETE, "3/3"}, {2, QuestPopUp::NONE, "2/5"}, {3, QuestPopUp::COMPLETE, "12/5"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.quest);
    EXPECT_EQ(pi->LoadStateQuest(r.quest), r.state);
    EXPECT_EQ(Row(r.quest, "Progress"), r.progress);
  }
  EXPECT_EQ(Row(1, "Ruby/Text"), "+10");
  // 12 / 5 would be 2.4, so the fill has to be clamped.
  EXPECT_FLOAT_EQ(q->m_QuestLists[3]->m_ImgFillAmout->fillAmount, 1) << "a bar past its goal is full";
  EXPECT_EQ(pi->LoadClearQuest(0), 2) << "quest 0 counts the reached quests, claimed or not";
  EXPECT_EQ(Row(0, "Progress"), "2/7");
  EXPECT_FALSE(Row(0, "Plan").empty());
  EXPECT_FALSE(Row(5, "Plan").empty());

  // Taken before the first tap, so the later checks hold for whatever balance the account starts
  // with.
  int ruby = ServerRuby();
  ASSERT_TRUE(Tap(2));
  EXPECT_EQ(pi->LoadStateQuest(2), QuestPopUp::NONE) << "an open quest pays nothing";
  ASSERT_TRUE(Tap(1));
  EXPECT_EQ(pi->LoadStateQuest(1), QuestPopUp::REWARD_COMPLETE);
  EXPECT_TRUE(Active("UI/UIPopup/QuestPopUp/Panel/1/Complete"));
  EXPECT_EQ(ServerRuby(), ruby + 10) << "the server credited the quest's own amount";
  ASSERT_TRUE(Tap(1));
  EXPECT_EQ(ServerRuby(), ruby + 10) << "a claimed quest pays once";
  ASSERT_TRUE(Tap(3));
  // 10 from quest 1 and 20 from quest 3. The second tap on quest 1 adds nothing.
  EXPECT_EQ(ServerRuby(), ruby + 30);
  // Claiming moves quests 1 and 3 to REWARD_COMPLETE, which must still count as reached.
  EXPECT_EQ(pi->LoadClearQuest(0), 2);
  ASSERT_TRUE(Press("UI/UIPopup/QuestPopUp/Panel/Close"));
  EXPECT_FALSE(PopupShown("QuestPopUp"));
}

TEST_F(Quests, TheLastOfTheSevenMakesQuestZeroClaimableAtOnce) {
  ToLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  for (int i = 1; i <= 7; ++i)
    if (i != 5) pi->Save_ClearQuest(i, 1000);
  // Quest 7 is left reached but unclaimed, so the count mixes both kinds: five claimed and one
  // reached make 6 of 7, one short for quest 0.
  for (int i : {1, 2, 3, 4, 6}) pi->Save_StateQuest(i, QuestPopUp::REWARD_COMPLETE);
  QuestPopUp* q = Open();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(pi->LoadStateQuest(0), QuestPopUp::NONE) << "quest 5 follows the infinity score, still 0";
  EXPECT_EQ(Row(5, "Progress"), "0/1000");
  // Writes the state directly, without a tap or a payment. Quest 5 then counts although its
  // progress is still 0.
  pi->Save_StateQuest(5, QuestPopUp::REWARD_COMPLETE);
  // Works out quest 0 again while the popup stays open.
  q->Reflash();
  EXPECT_EQ(pi->LoadStateQuest(0), QuestPopUp::COMPLETE);
  EXPECT_EQ(pi->LoadClearQuest(0), 7);
}

TEST_F(Quests, TheCountdownShowsTheTimeToTheServersMidnight) {
  ToLobby();
  QuestPopUp* q = Open();
  ASSERT_NE(q, nullptr);
  RunFrames(2);
  std::string shown = TextOf("UI/UIPopup/QuestPopUp/Panel/Time/Text");
  // Fatal on purpose: the indexing and the substr below need the eight characters of HH:MM:SS.
  ASSERT_EQ(shown.size(), 8u) << shown;
  EXPECT_EQ(shown[2], ':');
  EXPECT_EQ(shown[5], ':');
  EXPECT_LE(std::stoi(shown.substr(0, 2)), 24);
  // Past midnight the popup shows zeros, not a negative time.
  q->nextTime -= std::chrono::hours(48);
  // The next midnight is at most 24 hours ahead, so moving it back 48 hours puts it in the past at
  // any time of day.
  EXPECT_EQ(q->Countdown(), "00:00:00");
}

TEST_F(Quests, AClaimWhoseAnswerIsLostIsPaidOnceAndTheBalanceShowsIt) {
  ToLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->Save_ClearQuest(1, 3);
  ASSERT_NE(Open(), nullptr);
  // Read before the fault is set, so the baseline comes from undisturbed calls.
  int ruby = ServerRuby();
  // The server pays, then its answer never arrives.
  SetFault("Add_Ruby", Fault::LostAnswer);
  ASSERT_TRUE(Tap(1));
  EXPECT_EQ(ServerRuby(), ruby + 10) << "the wallet reads the balance the server holds";
  EXPECT_EQ(pi->LoadStateQuest(1), QuestPopUp::REWARD_COMPLETE);
  ASSERT_TRUE(Tap(1));
  // Called only for its wait: a second credit, if the tap had sent one, would be counted by now.
  ServerRuby();
  EXPECT_EQ(CallsTo("Add_Ruby"), 1) << "no credit was sent again";
  ClearFaults();
  // Fetches the inventory again with the faults gone, so the last check compares against the
  // server's own balance.
  CurrencyManager::Instance()->GetUserInventory();
  EXPECT_EQ(ServerRuby(), ruby + 10) << "nothing was paid twice";
}

TEST_F(Quests, TheTurretGaugeOpensItsBoxAtFiftyUpgrades) {
  ToLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  const std::string gauge = "UI/UIPopup/QuestPopUp/Panel/TurretUp/";
  ASSERT_NE(Open(), nullptr);
  // 49 / 50 gives 0.98, just under the limit. 75 / 50 would be 1.5, so the bar stops at 1 while
  // the text keeps the true count.
  struct Case {
    int upgrades;
    bool open;
    const char* count;
    float fill;
  } cases[] = {
      {0, false, "0 / 50", 0}, {49, false, "49 / 50", 0.98f}, {50, true, "50 / 50", 1}, {75, true, "75 / 50", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upgrades);
    // Changed while the popup is open. The gauge has to follow within the two frames, without a
    // Reflash.
    pi->set_Quest_TurretUp(c.upgrades);
    RunFrames(2);
    EXPECT_EQ(TextOf(gauge + "Bar/Count"), c.count);
    EXPECT_NEAR(Find(gauge + "Bar/Fill")->GetComponent<eng::Image>()->fillAmount, c.fill, 1e-4);
    EXPECT_EQ(Active(gauge + "ButtonTurretUp/On"), c.open);
    EXPECT_EQ(Active(gauge + "ButtonTurretUp/Off"), !c.open);
  }
  pi->set_Quest_TurretUp(49);
  RunFrames(2);
  EXPECT_FALSE(Press(gauge + "ButtonTurretUp")) << "49 upgrades leave the button shut";
  // 75 rather than 50, so the 25 left over shows that the price is subtracted and the counter is
  // not simply reset.
  pi->set_Quest_TurretUp(75);
  RunFrames(2);
  ASSERT_TRUE(Press(gauge + "ButtonTurretUp"));
  RunFrames(2);
  EXPECT_EQ(pi->Quest_TurretUp(), 25) << "the box spends fifty upgrades";
  EXPECT_FALSE(PopupShown("QuestPopUp")) << "the popup makes way for the box";
  auto* main = Find("UI/Main")->GetComponent<ScreenMain>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->openedBoxes(), std::vector<std::string>{"Diamondpack"});
}

// Runs of the game on the server's clock: a claimed quest stays claimed through the day, and the first
// sign-in of the next UTC day starts the quests again, which the server then pays again.
TEST_F(Quests, TheNextServerDayStartsTheQuestsAgainAndTheyPayAgain) {
  // Set before the first ToLobby, so the first game already starts on this clock.
  clock_ = std::make_shared<backend::ManualClock>(Utc(2026, 5, 1, 10));
  // The second run comes almost 14 hours after the first and keeps the claim. The third comes two
  // minutes after the second and starts afresh, so the date decides and not the time passed.
  struct Run {
    int64_t at;
    int stateAtStart;  // quest 1's state when the lobby opens
  } runs[] = {{Utc(2026, 5, 1, 10), QuestPopUp::NONE},
              {Utc(2026, 5, 1, 23, 59), QuestPopUp::REWARD_COMPLETE},
              {Utc(2026, 5, 2, 0, 1), QuestPopUp::NONE}};
  bool first = true;
  for (const Run& r : runs) {
    SCOPED_TRACE(r.at);
    // The clock moves while no game is running, so the new day is met at sign-in. The first pass
    // has nothing to stop.
    if (!first) StopGame();
    first = false;
    clock_->Set(r.at);
    ToLobby();
    PlayerInfo* pi = PlayerInfo::Instance();
    EXPECT_EQ(pi->LoadStateQuest(1), r.stateAtStart);
    // A fresh day also has its progress back at 0, so the goal of 3 must be reached again before
    // the tap can pay.
    if (r.stateAtStart == QuestPopUp::NONE) {
      EXPECT_EQ(pi->LoadClearQuest(1), 0);
      pi->Save_ClearQuest(1, 3);
    }
    ASSERT_NE(Open(), nullptr);
    int ruby = ServerRuby();
    ASSERT_TRUE(Tap(1));
    // The tap is made in each run and pays 10, 0 and 10.
    EXPECT_EQ(ServerRuby(), ruby + (r.stateAtStart == QuestPopUp::NONE ? 10 : 0));
    EXPECT_EQ(pi->LoadStateQuest(1), QuestPopUp::REWARD_COMPLETE);
  }
}

}  // namespace
}  // namespace lobbytest
