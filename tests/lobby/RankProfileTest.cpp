// The PvP profile from the lobby's player panel, against the in-process backend: the record and win rate,
// the tier rewards by rating and record, their claims paid once within the server's caps, the rename for
// 1000 rubies, the ranking page's help tabs and the position reward popup.
#include <cmath>

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "lobby/RankRewardBox.h"
#include "lobby/RankRewardPopup.h"
#include "lobby/RankToolTipPopup.h"
#include "lobby/ScreenMain.h"
#include "lobby/UserRankPopup.h"
#include "online/CurrencyManager.h"
#include "online/PlayFabManager.h"
#include "server/backend/Protocol.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

// Opens the profile and two related popups by UI path or by name, and checks the screen against
// the player record and the server's wallet. A test signs in with ToLobby, writes a rating, record
// or claim state into PlayerInfo and then calls Open, which builds the profile from those values.
// Claims go through the reward boxes or straight to the popup's handler. Coins are read at once
// from PlayerInfo, while rubies need the wait in Rubies. Paths inside the profile start from this
// string.
const std::string kPopup = "UI/UIPopup/UserRankPopup";

// Reward boxes are numbered by tier from 2 to 20, while their claims are stored from 0 to 18. Tier
// t is therefore rank quest t - 2: tier 6 is entry 4. A stored 3 means claimed.
class RankProfile : public LobbyTest {
 protected:
  // Has to run before Open or Box, since the paths they look up belong to the lobby scene. It
  // returns void as the ASSERT_ macros require.
  void ToLobby() {
    ASSERT_TRUE(StartGame({"--lang", "en"}));
    ASSERT_TRUE(ReachLogin());
    PlayerInfo::Instance()->SetTutorialState(3);
    ASSERT_TRUE(SignInAs("Ranker"));
    ASSERT_TRUE(RunUntilScene("Main"));
    RunFrames(30);
  }
  // Null stands for a refused press as well as for a popup that is missing or inactive.
  UserRankPopup* Open() {
    if (!Press("UI/Main/Pages/PageStage/Header/UserInfo")) return nullptr;
    RunFrames(2);
    eng::GameObject* go = Find(kPopup);
    return go && go->activeInHierarchy() ? go->GetComponent<UserRankPopup>() : nullptr;
  }
  // Ignores whether the press was taken. A test that depends on the closing has to check its
  // effect.
  void Close() {
    Press(kPopup + "/Panel/ButtonX");
    RunFrames(2);
  }
  // The box object is named by its tier number, and a tier without a box gives null.
  RankRewardBox* Box(int tier) {
    eng::GameObject* go = Find(kPopup + "/Panel/Rewards/" + std::to_string(tier));
    return go ? go->GetComponent<RankRewardBox>() : nullptr;
  }
  // Waits out the full limit of 120, because the condition never holds, so that credits and
  // charges under way reach the wallet before it is read.
  int Rubies() {
    RunUntil([] { return false; }, 120);
    return CurrencyManager::Instance()->GetRuby();
  }
};

TEST_F(RankProfile, TheRecordAndWinRateShowAndTheGaugeSettles) {
  ToLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  // The gauge shows the lost share, not the won one: 1 win and 2 losses give a rate of 33 and a
  // fill of 2/3. With no games the rate is 0 and the fill 1, so the empty record must not divide
  // by zero.
  struct Case {
    int wins, losses;
    const char* rate;
    float fill;
  } cases[] = {{0, 0, "0", 1}, {1, 2, "33", 2.0f / 3}, {3, 0, "100", 0}, {7, 3, "70", 0.3f}};
  for (const Case& c : cases) {
    // Packs both numbers into one label: 7 wins and 3 losses are traced as 703.
    SCOPED_TRACE(c.wins * 100 + c.losses);
    pi->set_Leader_PvpWinCnt(c.wins);
    pi->set_Leader_PvpLoseCnt(c.losses);
    UserRankPopup* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(TextOf(kPopup + "/Panel/Record/Win/Value"), std::to_string(c.wins));
    EXPECT_EQ(TextOf(kPopup + "/Panel/Record/Lose/Value"), std::to_string(c.losses));
    RunFrames(75);  // the number counts up over a second, the gauge settles in a tenth
    EXPECT_EQ(TextOf(kPopup + "/Panel/Record/Rate/Value"), c.rate);
    // The tolerance is tight enough to tell 2/3 from 0.67, so the fill has to come from the exact
    // ratio and not from the rounded percentage.
    EXPECT_NEAR(p->m_FillAmoutPercent->fillAmount, c.fill, 1e-3);
    // The next case changes the record, and the popup takes it up when opened again.
    Close();
  }
  pi->set_Pvp_Rating(1000);
  ASSERT_NE(Open(), nullptr);
  RunFrames(75);
  EXPECT_EQ(TextOf(kPopup + "/Panel/UserInfo/Name"), "Ranker");
  // Searches for the number only, so other text around the score does not matter.
  EXPECT_NE(TextOf(kPopup + "/Panel/UserInfo/Score").find("1000"), std::string::npos);
}

TEST_F(RankProfile, TierRewardsOpenWithTheRatingAndStayClaimedForGood) {
  ToLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  // 1000 is tier 4's threshold, so tier 4 is the player's own.
  pi->set_Pvp_Rating(1000);
  // Clears the entries for tiers 2 to 20, so the states below come only from the three lines that
  // follow.
  for (int i = 0; i < 19; ++i) pi->SaveRankQuest(i, 0);
  pi->SaveRankQuest(0, 3);  // tier 2 claimed
  pi->SaveRankQuest(1, 1);  // tier 3 marked by the main screen, not claimed
  pi->SaveRankQuest(7, 3);  // tier 9 claimed at a higher rating, which has since fallen
  ASSERT_NE(Open(), nullptr);
  // The checker marks the player's own tier alone. Tier 9 is stored as claimed but locked, because
  // the rating is judged before the claim.
  struct Case {
    int tier, state;
    bool checker;
  } cases[] = {{2, RankRewardBox::COMPLETE, false}, {3, RankRewardBox::OPEN, false}, {4, RankRewardBox::OPEN, true},
               {5, RankRewardBox::LOCK, false},     {9, RankRewardBox::LOCK, false}, {20, RankRewardBox::LOCK, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tier);
    RankRewardBox* b = Box(c.tier);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->state(), c.state);
    EXPECT_EQ(b->m_Checker->activeSelf(), c.checker);
    // The lock and the complete mark exclude each other, and an open reward shows neither.
    EXPECT_EQ(b->m_Lock->activeSelf(), c.state == RankRewardBox::LOCK);
    EXPECT_EQ(b->m_Complete->activeSelf(), c.state == RankRewardBox::COMPLETE);
  }
  // Only an open reward takes a tap.
  EXPECT_FALSE(Press(kPopup + "/Panel/Rewards/2"));
  EXPECT_FALSE(Press(kPopup + "/Panel/Rewards/5"));
  // The state table itself, for the values a record can hold.
  EXPECT_EQ(RankRewardBox::StateFor(4, 4, 0), RankRewardBox::OPEN);
  // The arguments are the player's tier, the reward's tier and the stored value. A reached tier
  // opens on 0 but stays locked on 2.
  EXPECT_EQ(RankRewardBox::StateFor(4, 4, 2), RankRewardBox::LOCK);
  EXPECT_EQ(RankRewardBox::StateFor(20, 9, 3), RankRewardBox::COMPLETE);
  // The same stored claim as in the line above, but tier 8 has not reached tier 9, so the claim
  // does not show.
  EXPECT_EQ(RankRewardBox::StateFor(8, 9, 3), RankRewardBox::LOCK);
}

TEST_F(RankProfile, TierClaimsPayOnceAndTheServerHoldsRubiesToTheirCaps) {
  ToLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->set_Pvp_Rating(40000);  // tier 20: every reward is open
  for (int i = 0; i < 19; ++i) pi->SaveRankQuest(i, 0);
  UserRankPopup* p = Open();
  ASSERT_NE(p, nullptr);
  // A tier pays either coins or rubies here, and the zero checks that the other currency stays
  // untouched.
  struct Case {
    int tier, coins, rubies;
  } cases[] = {{2, 100, 0}, {3, 0, 100}, {11, 1000, 0}, {12, 0, 1000}, {19, 0, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tier);
    // Read again for each tier, since earlier claims have already raised the balances.
    int coins = pi->Coin(), rubies = Rubies();
    ASSERT_TRUE(Press(kPopup + "/Panel/Rewards/" + std::to_string(c.tier)));
    EXPECT_EQ(pi->LoadRankQuest(c.tier - 2), 3);
    EXPECT_EQ(Box(c.tier)->state(), RankRewardBox::COMPLETE);
    EXPECT_EQ(pi->Coin(), coins + c.coins);
    EXPECT_EQ(Rubies(), rubies + c.rubies) << "the server credited the tier's own amount";
    // Tapped again, or the name sent again past the button: nothing more.
    EXPECT_FALSE(Press(kPopup + "/Panel/Rewards/" + std::to_string(c.tier)));
    // Calls the handler directly with the tier's name, as the button would. The handler must
    // refuse a claimed tier by itself and not rely on the button being shut.
    p->BUTTON_UP_EVENT(std::to_string(c.tier));
    EXPECT_EQ(pi->Coin(), coins + c.coins);
    EXPECT_EQ(Rubies(), rubies + c.rubies);
  }
  // A record that forgot a claim (restored from an older copy) opens the reward again, but the server pays
  // a tier's rubies once in the account's life.
  pi->SaveRankQuest(19 - 2, 0);
  // The box still shows the claim, so the popup is opened again to take in the changed record.
  Close();
  p = Open();
  ASSERT_NE(p, nullptr);
  int rubies = Rubies();
  // The press is accepted because the client sees an open reward. Only the server still knows of
  // the earlier payment.
  ASSERT_TRUE(Press(kPopup + "/Panel/Rewards/19"));
  EXPECT_EQ(Rubies(), rubies) << "a second credit of a tier's rubies is refused";
  // A tier not reached pays nothing, whatever reaches the handler.
  pi->set_Pvp_Rating(0);
  int coins = pi->Coin();
  // The popup was opened at 40000, when tier 18 was within reach. The handler must judge by the
  // rating as it is now, and the entry must stay 0.
  p->BUTTON_UP_EVENT("18");
  EXPECT_EQ(pi->Coin(), coins);
  EXPECT_EQ(pi->LoadRankQuest(18 - 2), 0);
}

TEST_F(RankProfile, ABoxTierOpensOnTheMainScreenAndClosesTheProfile) {
  ToLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->set_Pvp_Rating(1600);  // tier 6
  // Entry 4 belongs to tier 6, by the offset of 2.
  pi->SaveRankQuest(4, 0);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Press(kPopup + "/Panel/Rewards/6"));
  RunFrames(2);
  EXPECT_FALSE(PopupShown("UserRankPopup"));
  EXPECT_EQ(pi->LoadRankQuest(4), 3);
  auto* main = Find("UI/Main")->GetComponent<ScreenMain>();
  ASSERT_NE(main, nullptr);
  // Comparing the whole list also shows that exactly one box was opened.
  EXPECT_EQ(main->openedBoxes(), std::vector<std::string>{"heropack"});
}

TEST_F(RankProfile, ARenameIsCheckedThenPaidWithAThousandRubiesAndReloadsTheLobby) {
  ToLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  // The refusal below means something only if the account starts under the price.
  ASSERT_LT(Rubies(), UserRankPopup::kRenamePrice);
  UserRankPopup* p = Open();
  ASSERT_NE(p, nullptr);
  RunFrames(2);
  EXPECT_FALSE(Press(kPopup + "/Panel/ButtonChangeID")) << "below 1000 rubies the rename button takes no tap";
  EXPECT_FLOAT_EQ(p->_imgChangeId->color.r, 0.5f);
  // Rubies from a box bought with rubies, the largest credit a day of play has.
  pi->AddRuby(1500, "AddRuby");
  // Waits for the credit to arrive and gives the baseline for the refused and the accepted rename.
  int rubies = Rubies();
  ASSERT_GE(rubies, UserRankPopup::kRenamePrice);
  // The popup has stayed open, so the button has to notice the new balance within these frames.
  RunFrames(2);
  EXPECT_FLOAT_EQ(p->_imgChangeId->color.r, 1);
  ASSERT_TRUE(Press(kPopup + "/Panel/ButtonChangeID"));
  EXPECT_TRUE(Active(kPopup + "/ChangeID"));
  EXPECT_EQ(p->inputField->characterLimit, 10);

  // Counted here because the sign-in may already have sent a name. Only calls made after this
  // point matter.
  const int calls = CallsTo(backend::api::kSetDisplayName);
  // Text 31 answers a name that is too short, and text 32 one with a space or a forbidden word.
  struct Refusal {
    const char* name;
    int text;
  } refusals[] = {{"ab", 31}, {"bad name", 32}, {"myshit", 32}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    Type(kPopup + "/ChangeID/Box/Input", r.name);
    ASSERT_TRUE(Press(kPopup + "/ChangeID/Box/ButtonNickOk"));
    EXPECT_TRUE(Active(kPopup + "/Message"));
    EXPECT_EQ(TextOf(kPopup + "/Message/Box/Text"), PlayFabManager::Instance->GetLocalization(r.text));
    // Closes the message so the next name can be typed and sent.
    ASSERT_TRUE(Press(kPopup + "/Message/Box/ButtonMsgClose"));
  }
  EXPECT_EQ(CallsTo(backend::api::kSetDisplayName), calls) << "a refused name never reaches the server";

  // The server refuses the name: text 30, the controls free again, nothing paid.
  SetFault(backend::api::kSetDisplayName, Fault::Refuse);
  Type(kPopup + "/ChangeID/Box/Input", "Renamed1");
  ASSERT_TRUE(Press(kPopup + "/ChangeID/Box/ButtonNickOk"));
  // Must be read before Rubies runs: the flag is set while the call is under way, and that wait
  // lets the refusal arrive and clear it.
  EXPECT_TRUE(p->_isSend);
  EXPECT_EQ(Rubies(), rubies);
  EXPECT_FALSE(p->_isSend);
  EXPECT_EQ(TextOf(kPopup + "/Message/Box/Text"), PlayFabManager::Instance->GetLocalization(30));
  ASSERT_TRUE(Press(kPopup + "/Message/Box/ButtonMsgClose"));
  // Without this the next attempt would be refused as well.
  ClearFaults();

  // Accepted: the name is the snapshot's, 1000 rubies go, and two seconds later the lobby is built again.
  eng::GameObject* lobby = Find("UI/Main");
  // Nothing is typed again, because the input still holds "Renamed1" from the refused attempt.
  ASSERT_TRUE(Press(kPopup + "/ChangeID/Box/ButtonNickOk"));
  // A positive value means that the rename was accepted and the countdown to the reload has begun.
  ASSERT_TRUE(RunUntil([&] { return p->reloadIn() > 0; }));
  EXPECT_EQ(*PlayFabManager::Instance->Progress.DisplayName, "Renamed1");
  // The result is ignored on purpose. What counts is that the rename box is still open afterwards.
  Press(kPopup + "/ChangeID/Box/ButtonNickX");
  EXPECT_TRUE(Active(kPopup + "/ChangeID")) << "the rename controls wait for the reload";
  EXPECT_EQ(Rubies(), rubies - UserRankPopup::kRenamePrice);
  // The reload builds a new lobby object, so a changed pointer under the same path shows that it
  // took place. The popup pointer belongs to the old scene and is not used after this.
  ASSERT_TRUE(RunUntil([&] { return Find("UI/Main") != lobby && ActiveScene() == "Main"; }, 600));
  RunFrames(30);
  EXPECT_EQ(TextOf("UI/Main/Pages/PageStage/Header/UserInfo/Name"), "Renamed1");
}

TEST_F(RankProfile, ClosingTheProfileInsideTheTwoSecondsCancelsTheReload) {
  ToLobby();
  PlayerInfo::Instance()->AddRuby(1500, "AddRuby");
  // Called for its wait alone: the rename button stays shut until the 1500 rubies have arrived.
  Rubies();
  UserRankPopup* p = Open();
  ASSERT_NE(p, nullptr);
  RunFrames(2);
  ASSERT_TRUE(Press(kPopup + "/Panel/ButtonChangeID"));
  Type(kPopup + "/ChangeID/Box/Input", "Quick1");
  ASSERT_TRUE(Press(kPopup + "/ChangeID/Box/ButtonNickOk"));
  ASSERT_TRUE(RunUntil([&] { return p->reloadIn() > 0; }));
  // Kept to compare by identity, since a rebuilt lobby would be found under the same path.
  eng::GameObject* lobby = Find("UI/Main");
  Close();
  // Runs well past the two seconds, so a countdown that survived the closing would have reloaded
  // the lobby by now.
  RunFrames(200);
  EXPECT_EQ(Find("UI/Main"), lobby) << "the lobby was not loaded again";
  EXPECT_EQ(*PlayFabManager::Instance->Progress.DisplayName, "Quick1") << "the new name is kept";
}

TEST_F(RankProfile, TheHelpPopupSwitchesItsTwoTabs) {
  ToLobby();
  ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonRank"));
  // Gives the ranking page time to come in before its help button is pressed.
  RunFrames(80);
  ASSERT_TRUE(Press("UI/Main/Pages/PageRank/Tabs/ButtonToolTip"));
  RunFrames(2);
  const std::string help = "UI/UIPopup/RankToolTipPopup/Panel/";
  // The first step presses nothing and checks the tab shown on opening. The reward tab is pressed
  // twice to show that a press selects a tab and does not toggle it.
  struct Step {
    const char* press;
    bool info;
  } steps[] = {{nullptr, true}, {"ButtonReward", false}, {"ButtonReward", false}, {"ButtonInfo", true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.press ? s.press : "opened");
    if (s.press) {
      ASSERT_TRUE(Press(help + s.press));
    }
    EXPECT_EQ(Active(help + "Info"), s.info);
    EXPECT_EQ(Active(help + "Reward"), !s.info);
    EXPECT_EQ(Active(help + "RewardText"), !s.info);
    EXPECT_EQ(Active(help + "ButtonInfo/Off"), s.info) << "the chosen tab shows its own picture";
    EXPECT_EQ(Active(help + "ButtonInfo/Img"), !s.info);
    EXPECT_EQ(Active(help + "ButtonReward/Off"), !s.info);
    EXPECT_EQ(Active(help + "ButtonReward/Img"), s.info);
  }
  ASSERT_TRUE(Press(help + "ButtonOk"));
  EXPECT_FALSE(PopupShown("RankToolTipPopup"));
}

TEST_F(RankProfile, ThePositionRewardPopupShowsThePositionsBand) {
  // Lists both ends of the bands, so a limit moved by one is caught: 5 still gives 3000 and 6
  // gives 2000. Position -1 gets the same amount as first place.
  const std::pair<int, int> bands[] = {{-1, 5000}, {1, 5000},  {2, 3000},  {5, 3000},   {6, 2000},
                                       {10, 2000}, {11, 1000}, {30, 1000}, {31, 500},   {100, 500},
                                       {101, 300}, {300, 300}, {301, 100}, {1000, 100}, {1001, 80},
                                       {2000, 80}, {2001, 50}, {4000, 50}, {4001, 10}};
  // The table needs no running game, so it is checked before the lobby is started.
  for (auto [position, rubies] : bands) EXPECT_EQ(RankRewardPopup::RubiesFor(position), rubies) << position;
  ToLobby();
  // Set before the popup is shown, so the popup finds the position when it opens. 4001 is the
  // first position of the last band, which pays 10.
  GameManager::Instance()->myLeaderBoardRank = 4001;
  UIManager::Instance()->showPopup("RankRewardPopup", 0, false);
  RunFrames(2);
  EXPECT_EQ(TextOf("UI/UIPopup/RankRewardPopup/Panel/Place/Value"), "4001");
  EXPECT_EQ(TextOf("UI/UIPopup/RankRewardPopup/Panel/Ruby/Text"), "X10");
  ASSERT_TRUE(Press("UI/UIPopup/RankRewardPopup/Panel/ButtonOk"));
  EXPECT_FALSE(PopupShown("RankRewardPopup"));
}

}  // namespace
}  // namespace lobbytest
