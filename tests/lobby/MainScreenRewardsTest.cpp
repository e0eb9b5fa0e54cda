// The lobby's video payouts, its box helpers and the marks that point at what is waiting, in the running
// lobby against the in-process backend.
#include <string>
#include <vector>

#include "core/CSaveGame.h"
#include "core/Def.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "lobby/ScreenMain.h"
#include "online/PlayFabManager.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

class MainScreenRewards : public LobbyTest {
 protected:
  // A player past the tutorial in the lobby.
  void EnterLobby() {
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(ReachLogin());
    PlayerInfo::Instance()->SetTutorialState(3);
    ASSERT_TRUE(SignInAs("Rewarded"));
    ASSERT_TRUE(RunUntilScene("Main"));
    RunFrames(5);
    main_ = ScreenMain::Instance();
    ASSERT_NE(main_, nullptr);
  }
  // Whether today's slot shows its sold-out cover (the shop page is not on show).
  bool SoldOut(int slot) const {
    return Shown("UI/Main/Pages/PageShop/List/Content/Every/ButtonEvery" + std::to_string(slot + 1) + "/SoldOut");
  }
  // Switched on, whether or not its page is the one on show.
  bool Shown(const std::string& path) const {
    eng::GameObject* go = Find(path);
    return go && go->activeSelf();
  }
  static CSaveGame::SaveData Stored() { return CSaveGame::LoadFromDisk().data; }
  void Watch(int kind) {
    GameManager::Instance()->VideoRewardIndex = kind;
    GameManager::Instance()->CompleteRewardVideo();
    RunFrames(1);
  }

  const std::vector<std::string>& Opened() const { return main_->openedBoxes(); }

  ScreenMain* main_ = nullptr;
};

TEST_F(MainScreenRewards, EachVideoKindPaysOnceByItsRule) {
  EnterLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();

  // 1: the free box of today's shop, its slot marked opened, its widget refreshed, saved.
  pi->Reset_TodayItems();
  Watch(1);
  ASSERT_EQ(Opened(), (std::vector<std::string>{"Freepack"}));
  EXPECT_TRUE(pi->IsTodayBoxOpen()[0]);
  EXPECT_TRUE(Stored().isTodayItemOpens[0]) << "saved at once";
  EXPECT_TRUE(SoldOut(0)) << "its widget shows the slot opened";
  RunFrames(3);
  EXPECT_EQ(Opened().size(), 1u) << "a watched video pays once";

  // 2: the PvP slot's timer ends now.
  gm->VideoBattleBoxIndex = 2;
  pi->SaveBattleBoxTime(2, 3600);
  Watch(2);
  int now = PlayFabManager::Instance->UnixTimeStamp();
  EXPECT_NEAR(pi->LoadBattleBoxTime(2), now - 1, 1);
  EXPECT_GT(pi->LoadBattleBoxTime(0), -2) << "other slots untouched";

  // 3: today's items rolled again, the paid slots priced in rubies from now on, all six refreshed.
  pi->set_TodayVideoCheck(false);
  std::vector<bool> sold(ScreenMain::kTodayBoxes, true);
  pi->set_IsTodayBoxOpen(sold);
  Watch(3);
  EXPECT_TRUE(pi->TodayVideoCheck());
  EXPECT_FALSE(pi->IsTodayBoxOpen()[0]) << "a new roll closes every slot";
  for (int i = 0; i < ScreenMain::kTodayBoxes; ++i) EXPECT_FALSE(SoldOut(i)) << "widget " << i << " shows the new roll";

  // 4: the star box without its price.
  pi->set_StageStar(1);
  int opened = pi->StageRewardOpenCnt();
  Watch(4);
  EXPECT_EQ(Opened().back(), "StarRankpack");
  EXPECT_EQ(pi->StageStar(), 1);
  EXPECT_EQ(pi->StageRewardOpenCnt(), opened + 1);

  // 5 and 6: the hero and champion boxes; an unknown kind pays nothing.
  Watch(5);
  EXPECT_EQ(Opened().back(), "heropack");
  Watch(6);
  EXPECT_EQ(Opened().back(), "championpack");
  size_t before = Opened().size();
  Watch(9);
  EXPECT_EQ(Opened().size(), before);
  EXPECT_FALSE(gm->VideoComplete) << "consumed whatever the kind";
}

TEST_F(MainScreenRewards, StarBoxNeedsItsStarsAndRaisesTheNextPrice) {
  EnterLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  ASSERT_EQ(gm->StageRewardBoxTable(), 3);
  int opened = pi->StageRewardOpenCnt();
  pi->set_StageStar(2);
  EXPECT_FALSE(main_->OpenQuastBox(false));
  EXPECT_EQ(pi->StageStar(), 2);
  EXPECT_EQ(pi->StageRewardOpenCnt(), opened);
  EXPECT_TRUE(Opened().empty());

  // The stage page's star box offers its button once the stars reach the price.
  pi->set_StageStar(4);
  main_->ChangePage(4);
  main_->ChangePage(2);
  EXPECT_EQ(TextOf("UI/Main/Pages/PageStage/StarBox/On/Text"), "4/3")
      << "the stars held over the price: what is above it stays for the next box";
  ASSERT_TRUE(Press("UI/Main/Pages/PageStage/StarBox/On/ButtonRewardBox"));
  EXPECT_EQ(pi->StageStar(), 1);
  EXPECT_EQ(pi->StageRewardOpenCnt(), opened + 1);
  ASSERT_EQ(Opened(), (std::vector<std::string>{"StarRankpack"}));
  EXPECT_EQ(Stored().StageStar, 1) << "saved with the box";
  EXPECT_FALSE(Active("UI/Main/Pages/PageStage/StarBox/On")) << "the page shows the stars left";
  EXPECT_EQ(TextOf("UI/Main/Pages/PageStage/StarBox/Off/Text"), "1/3");

  // The turret-quest box costs 50 upgrades.
  pi->set_Quest_TurretUp(49);
  main_->OpenTurretQuestDiaBox();
  EXPECT_EQ(Opened().size(), 1u);
  pi->set_Quest_TurretUp(120);
  main_->OpenTurretQuestDiaBox();
  EXPECT_EQ(pi->Quest_TurretUp(), 70);
  EXPECT_EQ(Opened().back(), "Diamondpack");
}

TEST_F(MainScreenRewards, AnOpenedBoxIsGrantedAndSavedAndANamelessBoxGivesNothing) {
  EnterLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  auto holdings = [pi] {
    long total = pi->Coin();
    for (int i = 0; i < Def::MAX_TURRET_COUNT; ++i) total += pi->LoadInventoryTurret(i);
    return total;
  };
  long before = holdings();
  main_->OpenBox("Freepack");
  EXPECT_GE(holdings() - before, 100) << "at least its coins";
  EXPECT_EQ(Stored().Coin, pi->Coin()) << "saved";
  before = holdings();
  main_->OpenBox("NoSuchBox");
  EXPECT_EQ(holdings(), before);
}

TEST_F(MainScreenRewards, MarksFollowTheQuestsTheShopAndThePvpSlots) {
  EnterLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  const std::string rankMark = "UI/Main/Pages/PageStage/Header/UserInfo/RankQuestMark";
  const std::string pages = "UI/Main/BottomBar/";
  // A new tier-1 player has no tier reward to claim, so the lobby shows no rank mark.
  EXPECT_FALSE(Active(rankMark));
  // The rank mark shows only while a reached tier's reward is unclaimed (3 is claimed), and stays
  // while it waits.
  const struct {
    int rating;
    int tier2, tier3;  // the records of the tier-2 and tier-3 rewards
    bool mark;
  } ranks[] = {
      {299, 0, 0, false},   // tier 1: nothing reached
      {300, 0, 0, true},    // tier 2 reached, unclaimed
      {300, 1, 0, true},    // seen but unclaimed
      {300, 3, 0, false},   // claimed; tier 3 not reached
      {600, 3, 0, true},    // tier 3 reached
      {600, 3, 3, false},   // both claimed
      {40000, 3, 3, true},  // the top tier: the rewards above tier 3 wait
  };
  for (const auto& c : ranks) {
    SCOPED_TRACE(testing::Message() << c.rating << " " << c.tier2 << " " << c.tier3);
    for (int i = 0; i < ScreenMain::kRankQuests; ++i) pi->SaveRankQuest(i, 0);
    pi->SaveRankQuest(0, c.tier2);
    pi->SaveRankQuest(1, c.tier3);
    pi->set_Pvp_Rating(c.rating);
    for (int pass = 0; pass < 2; ++pass) {
      main_->ReflashNotification();
      EXPECT_EQ(Active(rankMark), c.mark) << "refresh " << pass;
    }
  }
  for (int i = 0; i < ScreenMain::kRankQuests; ++i) pi->SaveRankQuest(i, 3);
  main_->ReflashNotification();
  EXPECT_FALSE(Active(rankMark)) << "every tier claimed at the top";
  pi->set_Pvp_Rating(0);

  // From the ranking page every other page's mark can show.
  main_->ChangePage(4);
  // Daily quests: quest 5 is done at exactly its goal; a claimed quest stays claimed.
  pi->Save_ClearQuest(5, Def::CLEAR_DAY_QUEST5 - 1);
  main_->ReflashNotification();
  EXPECT_EQ(pi->LoadStateQuest(5), 0);
  EXPECT_FALSE(Active("UI/Main/TopBar/ButtonQuest/Mark"));
  pi->Save_ClearQuest(5, Def::CLEAR_DAY_QUEST5);
  pi->Save_StateQuest(0, 2);
  pi->Save_ClearQuest(0, 100);
  main_->ReflashNotification();
  EXPECT_EQ(pi->LoadStateQuest(5), 1);
  EXPECT_EQ(pi->LoadStateQuest(0), 2);
  EXPECT_TRUE(Active("UI/Main/TopBar/ButtonQuest/Mark"));
  EXPECT_TRUE(Active(pages + "ButtonStage/Icon/Mark"));

  // Shop: the offer and the free box show their marks; once both are taken the page mark goes, the two
  // marks stay for the shop page to take down.
  pi->set_IsBuyLimitPack(false);
  main_->ReflashNotification();
  EXPECT_TRUE(Shown("UI/Main/Pages/PageShop/List/Content/Limit/Mark"));
  EXPECT_TRUE(Active(pages + "ButtonShop/Icon/Mark"));
  pi->set_IsBuyLimitPack(true);
  std::vector<bool> open = pi->IsTodayBoxOpen();
  open[0] = true;
  pi->set_IsTodayBoxOpen(open);
  main_->ReflashNotification();
  EXPECT_FALSE(Active(pages + "ButtonShop/Icon/Mark"));
  EXPECT_TRUE(Shown("UI/Main/Pages/PageShop/List/Content/Limit/Mark"));
  EXPECT_TRUE(Shown("UI/Main/Pages/PageShop/List/Content/Every/Mark"));

  // PvP: a box whose expiry is now does not light the mark; a second later it does.
  int now = PlayFabManager::Instance->UnixTimeStamp();
  pi->SaveBattleBoxSlots(1, 0);
  pi->SaveBattleBoxTime(1, 0);
  ASSERT_EQ(pi->LoadBattleBoxTime(1), now);
  main_->ReflashNotification();
  EXPECT_FALSE(Active(pages + "ButtonBattle/Icon/Mark"));
  pi->SaveBattleBoxTime(1, -1);
  main_->ReflashNotification();
  EXPECT_TRUE(Active(pages + "ButtonBattle/Icon/Mark"));

  // The shown page's button never carries a mark, even when its condition holds.
  main_->ChangePage(3);
  EXPECT_FALSE(Active(pages + "ButtonBattle/Icon/Mark"));
  EXPECT_TRUE(Active(pages + "ButtonStage/Icon/Mark"));
}

}  // namespace
}  // namespace lobbytest
