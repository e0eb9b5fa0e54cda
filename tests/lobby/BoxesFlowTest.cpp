// Boxes, the deck page, the collection and the upgrade tab in the running game: a box opened from the lobby
// is granted and saved before its first card shows (and survives the game being killed during the reveal),
// the reveal's timing, the collection after closing, deck placement and the deck switch, the tutorial lock,
// an upgrade against the battle that follows, and the pack popups.
#include <filesystem>
#include <map>
#include <numeric>

#include "battle/Game.h"
#include "battle/board/Player.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "core/XmlLocalization.h"
#include "engine/app/Engine.h"
#include "engine/ui/Text.h"
#include "lobby/ButtonManager.h"
#include "lobby/PageTurret.h"
#include "lobby/ScreenMain.h"
#include "lobby/TurretDatas.h"
#include "lobby/TurretTap_2.h"
#include "online/CurrencyManager.h"
#include "shop/BoxContent.h"
#include "shop/BoxSystem.h"
#include "shop/OpenBox.h"
#include "shop/OpenRandomBox.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

namespace fs = std::filesystem;

// Drives the running game through widget paths and reads the outcome back from the singletons, so
// a test covers both the button and the stored state behind it. The fixture tests start the game,
// set the stored progress, sign in and then alternate presses with frames. Copies and coins are
// checked straight after a call, while rubies, event records and card animations are given frames
// to arrive. The last three tests need no running game and check plain formatting, box figures and
// weighted drawing on objects of their own.
const std::string kPanel = "UI/Main/OpenBox";
const std::string kPage = "UI/Main/Pages/PageTurret";

class Boxes : public LobbyTest {
 protected:
  // Progress is set between reaching the login and signing in, because the sign-in decides where
  // the player lands. A profile without it goes straight into stage 1, and the wait for the Main
  // scene would run out.
  void EnterLobby(const std::string& name = "Boxer") {
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(ReachLogin());
    PlayerInfo::Instance()->SetTutorialState(3);
    PlayerInfo::Instance()->set_ClearLevel(3);
    ASSERT_TRUE(SignInAs(name));
    ASSERT_TRUE(RunUntilScene("Main"));
    RunFrames(5);
  }
  // Adds up the copies held of turret ids 0 to 62, so the difference between two calls is what a
  // box granted. Copies that were turned into coins at the top level do not show up in this sum.
  static int Copies() {
    int sum = 0;
    for (int i = 0; i < 63; ++i) sum += PlayerInfo::Instance()->LoadInventoryTurret(i);
    return sum;
  }
  // A missing wallet counts as idle. Otherwise nothing may be in flight and nothing may be waiting
  // in the queue, since a queued change would still move the ruby balance later.
  static bool WalletIdle() {
    CurrencyManager* w = CurrencyManager::Instance();
    return !w || (!w->busy() && w->queued() == 0);
  }
  // The frames after the press give the page change time to finish before a test presses anything
  // on the page.
  void ToDeckPage() {
    ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonTurret"));
    RunFrames(80);
  }
  std::vector<int> Deck() const { return GameManager::Instance()->MyDeck(); }
};

// Rubies travel through the wallet and the server, while turret copies are granted locally, so the
// two are checked at different moments on either side of the kill.
TEST_F(Boxes, AnOpenedBoxIsGrantedAndSavedBeforeItsFirstCardAndSurvivesAKillDuringTheReveal) {
  EnterLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  ASSERT_TRUE(RunUntil([] { return WalletIdle(); }));
  // The balances are read only once the wallet is idle. A change still on its way from the sign-in
  // would otherwise be counted as part of the box.
  int coins = pi->Coin(), copies = Copies(), rubies = pi->Ruby();
  // A limited offer's box: 200 rubies and one draw of each grade it names.
  ScreenMain::Instance()->OpenBox("specialpack_2box");
  // No frame has run since the box was opened, so this difference holds only what the call itself
  // granted. It is also the figure the restarted game has to reproduce.
  int granted = Copies() - copies;
  EXPECT_GT(granted, 0) << "the copies are in the profile at once";
  EXPECT_FALSE(Active(kPanel + "/Board")) << "nothing shows before the opening has played";
  ASSERT_TRUE(RunUntil([&] { return Active(kPanel + "/Board"); }, 200));
  EXPECT_FALSE(Active(kPanel + "/Board/Gift0"));
  // The ruby grant finishes while the cards are still turning. The check on Gift1 below proves
  // that the wait did not outlast the reveal, which the kill has to interrupt.
  ASSERT_TRUE(RunUntil([] { return WalletIdle(); }));
  EXPECT_EQ(pi->Ruby(), rubies + 200) << "the server took the box's rubies under the box's name";
  EXPECT_FALSE(Active(kPanel + "/Board/Gift1")) << "still revealing";

  // The game is killed now: what is on disk is all a new start has.
  fs::path snapshot = dataDir_.string() + "-killed";
  fs::remove_all(snapshot);
  // The copy is taken while the game is still running, because stopping it may write one more
  // save. That save would hide a grant that had not reached the disk by this point.
  fs::copy(dataDir_, snapshot, fs::copy_options::recursive);
  StopGame();  // its last save is thrown away: the folder goes back to the snapshot
  // The folder is emptied before the snapshot goes back, so that files created during the shutdown
  // do not survive next to the restored ones.
  for (const auto& e : fs::directory_iterator(dataDir_)) fs::remove_all(e.path());
  fs::copy(snapshot, dataDir_, fs::copy_options::recursive);
  fs::remove_all(snapshot);
  ASSERT_TRUE(StartGame());
  ASSERT_TRUE(ReachLogin());
  ASSERT_TRUE(SignInAs("Boxer"));
  ASSERT_TRUE(RunUntilScene("Main"));
  // Fetched again, since the earlier pointer belongs to the game that was stopped.
  pi = PlayerInfo::Instance();
  EXPECT_EQ(Copies(), copies + granted);
  EXPECT_EQ(pi->Coin(), coins) << "this box holds no coins";
  // The rubies are compared after the wallet settles, which also shows that the restart does not
  // grant the box's 200 a second time.
  ASSERT_TRUE(RunUntil([] { return WalletIdle(); }));
  EXPECT_EQ(pi->Ruby(), rubies + 200);
}

// Counts frames from the moment the board appears until the close button does, and checks the
// order of the cards on the way.
TEST_F(Boxes, TheRevealTurnsACardEveryThreeTenthsAndTheCloseButtonComesLast) {
  EnterLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  int coins = pi->Coin();
  ScreenMain::Instance()->OpenBox("Freepack");  // 100 coins and two normal turrets
  EXPECT_EQ(pi->Coin(), coins + 100);
  auto* panel = Find(kPanel)->GetComponent<OpenBox>();
  // The list holds only turrets. The coins have a card of their own at Gift0, so two entries here
  // mean three cards, Gift0 to Gift2.
  ASSERT_EQ(panel->m_ListGift.size(), 2u);
  ASSERT_TRUE(RunUntil([&] { return Active(kPanel + "/Board"); }, 200));
  int frames = 0;
  bool coinFirst = false;
  // The limit of 300 frames ends the loop if the button never comes, and the time check below then
  // fails instead of the test hanging.
  while (!Active(kPanel + "/ButtonOk") && frames < 300) {
    RunFrames(1);
    ++frames;
    // Needs at least one frame in which the coin card stands alone. Cards that all turned in the
    // same frame would leave the flag false.
    if (Active(kPanel + "/Board/Gift0") && !Active(kPanel + "/Board/Gift1")) coinFirst = true;
  }
  // 0.3 s a step (a step ends on the first frame past it): the coins, two turrets, then the button.
  float seconds = frames / 60.0f;
  // Four steps of 0.3 s are 1.2 s, or 72 frames at 60 a second. The small allowance covers float
  // rounding.
  EXPECT_GE(seconds, 0.3f * 4 - 0.001f);
  // Two extra frames are allowed for each of the four steps, which puts the upper bound at about
  // 80 frames.
  EXPECT_LT(seconds, 0.3f * 4 + 4 * 2 / 60.0f);
  EXPECT_TRUE(coinFirst);
  EXPECT_EQ(TextOf(kPanel + "/Board/Gift0/Value"), "100");
  EXPECT_TRUE(Active(kPanel + "/Board/Gift2"));
  EXPECT_FALSE(Active(kPanel + "/Board/Gift3")) << "no card beyond the turrets granted";
  EXPECT_FALSE(Active(kPanel + "/Board/Gift1/New")) << "a box opened by name carries no new mark";
  ASSERT_TRUE(Press(kPanel + "/ButtonOk"));
  EXPECT_FALSE(Active(kPanel));
}

// Feeds the panel a hand-written list, so that a turret at the top level, both kinds of coin line
// and an unknown name meet in one grant.
TEST_F(Boxes, ATurretAtTheTopLevelTurnsItsCopiesIntoCoinsAndItsCardShowsThem) {
  EnterLobby();
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  // Ids count from 0 and the names count from 1, so id 4 is the turret named with a 5. By the same
  // rule the name ending in 99 would be id 98, past the 63 turrets there are.
  const int top = 4;  // "Turruet5"
  pi->SetInventoryTurret(top, 0);
  // Level 12 is the top. From there on copies have no use for an upgrade and are paid out by the
  // price of the turret's grade.
  pi->SetInfoLevels(top, 12);
  int price = BoxSystem::Instance()->GetTypeTurretPrice(gm->GetSkillGrade(top));
  ASSERT_GT(price, 0);
  int coins = pi->Coin();
  auto* panel = Find(kPanel)->GetComponent<OpenBox>();
  panel->SetPackOpen({{"Turruet5", 3}, {"Gold", 10}, {"AddGold", 5}, {"Turruet99", 1}}, "Freepack");
  // Both coin lines and the three converted copies are paid at once, before the panel has been
  // shown.
  EXPECT_EQ(pi->Coin(), coins + 10 + 5 + price * 3);
  EXPECT_EQ(pi->LoadInventoryTurret(top), 0);
  ASSERT_EQ(panel->m_ListGift.size(), 1u) << "a line naming no turret is neither granted nor shown";
  // Only the Gold line counts towards the figure on the coin card. The 5 from AddGold reach the
  // balance but not this field, so the card reads 10 and not 15.
  EXPECT_EQ(panel->m_Gold, 10);
  // The grant above neither shows the panel nor starts it, so the test does both itself before it
  // waits for the reveal to end.
  Find(kPanel)->SetActive(true);
  panel->Play();
  ASSERT_TRUE(RunUntil([&] { return panel->actionEnd(); }, 600));
  EXPECT_TRUE(Active(kPanel + "/Board/Gift1/Max"));
  EXPECT_EQ(TextOf(kPanel + "/Board/Gift1/Max/Coins"), std::to_string(price * 3));
  EXPECT_EQ(TextOf(kPanel + "/Board/Gift0/Value"), "10");
}

// Does its own set-up because the stars, like the tutorial state, have to be in the profile before
// the sign-in.
TEST_F(Boxes, TheStarBoxButtonSpendsTheStarsAndOpensTheStarBox) {
  ASSERT_TRUE(StartGame());
  ASSERT_TRUE(ReachLogin());
  PlayerInfo* pi = PlayerInfo::Instance();
  pi->SetTutorialState(3);
  pi->set_StageStar(5);
  ASSERT_TRUE(SignInAs("Stars"));
  ASSERT_TRUE(RunUntilScene("Main"));
  RunFrames(5);
  pi = PlayerInfo::Instance();
  // The price is read before the press. Opening a box raises the opened count, and the next box
  // costs more, so a later reading would give the wrong number of stars spent.
  int need = GameManager::Instance()->StageRewardBoxTable(), opened = pi->StageRewardOpenCnt();
  ASSERT_LE(need, 5);
  int copies = Copies();
  ASSERT_TRUE(Press("UI/Main/Pages/PageStage/StarBox/On/ButtonRewardBox"));
  EXPECT_EQ(pi->StageStar(), 5 - need);
  EXPECT_EQ(pi->StageRewardOpenCnt(), opened + 1);
  EXPECT_GT(Copies(), copies);
  EXPECT_TRUE(Active(kPanel));
  // The number of cards is not fixed here, so the wait is a generous 900 frames, 15 seconds at 60
  // a second.
  ASSERT_TRUE(RunUntil([&] { return Active(kPanel + "/ButtonOk"); }, 900));
  ASSERT_TRUE(Press(kPanel + "/ButtonOk"));
  // Too few stars for the next, dearer box: nothing opens and nothing is taken.
  EXPECT_FALSE(ScreenMain::Instance()->OpenQuastBox(false));
  EXPECT_EQ(pi->StageStar(), 5 - need);
}

// The deck page is opened before the box, so its lists are built from the old holdings. The card
// can then be seen to stay put during the reveal and to move only on closing.
TEST_F(Boxes, ClosingOnTheDeckPageMovesNewTurretsIntoTheCollectionWithTheirNewBadge) {
  EnterLobby();
  ToDeckPage();
  PlayerInfo* pi = PlayerInfo::Instance();
  // Ownership is recorded for each id beforehand, because afterwards a new turret looks like one
  // that was already held.
  std::vector<bool> before;
  for (int i = 0; i < 63; ++i) before.push_back(pi->LoadHaveTurret(i));
  std::string owned = TextOf(kPage + "/Tap1/Content/OwnedHeader/Count");
  ScreenMain::Instance()->OpenBox("heropack");
  ASSERT_TRUE(RunUntil([&] { return Active(kPanel + "/ButtonOk"); }, 900));
  // If the box gave several new turrets the loop keeps the one with the highest id, and any one of
  // them serves for the check.
  int fresh = -1;
  for (int i = 0; i < 63; ++i)
    if (pi->LoadHaveTurret(i) && !before[static_cast<size_t>(i)]) fresh = i;
  ASSERT_GE(fresh, 0) << "the box gave a turret the player did not have";
  // Card names count from 1, so id 20 is found under Turret21.
  std::string card = "Turret" + std::to_string(fresh + 1);
  EXPECT_TRUE(Find(kPage + "/Tap1/Content/Collectable/" + card)) << "not re-sorted before closing";
  ASSERT_TRUE(Press(kPanel + "/ButtonOk"));
  RunFrames(2);
  EXPECT_TRUE(Find(kPage + "/Tap1/Content/Collection/" + card));
  EXPECT_TRUE(Active(kPage + "/Tap1/Content/Collection/" + card + "/New"));
  EXPECT_NE(TextOf(kPage + "/Tap1/Content/OwnedHeader/Count"), owned);
}

// Slots in the widget paths count from 1 and the deck vector from 0, so the path ending in 3 is
// deck[2]. The first press on a slot shows its turret, and a press while the detail is open places
// the shown turret there.
TEST_F(Boxes, SlotsOpenTheDetailAndPlaceOrSwapTheShownTurretAndTheDeckButtonsSwitchDecks) {
  EnterLobby();
  ToDeckPage();
  PlayerInfo* pi = PlayerInfo::Instance();
  std::vector<int> deck = Deck();
  ASSERT_TRUE(Press(kPage + "/Decks/DeckSet1/3"));
  EXPECT_TRUE(Active(kPage + "/Tap2")) << "the detail tab opens on slot 3's turret";
  EXPECT_EQ(Find(kPage + "/Tap2")->GetComponent<TurretTap_2>()->m_TargetIdx, deck[2]);
  ASSERT_TRUE(Press(kPage + "/Decks/DeckSet1/5"));
  EXPECT_FALSE(Active(kPage + "/Tap2")) << "placing returns to the deck view";
  std::vector<int> swapped = deck;
  // The turret of slot 3 was placed on slot 5, so entries 2 and 4 trade places and the deck keeps
  // the same five turrets without a duplicate.
  std::swap(swapped[2], swapped[4]);
  EXPECT_EQ(Deck(), swapped) << "a turret already in the deck swaps places";

  // A turret not in the deck, picked from the collection, overwrites the slot.
  int outside = -1;
  // Takes the first owned turret that is in no slot of the current deck. The result stays at -1
  // when the deck already holds everything owned.
  for (int i = 0; i < 63 && outside < 0; ++i)
    if (pi->LoadHaveTurret(i) && std::find(swapped.begin(), swapped.end(), i) == swapped.end()) outside = i;
  if (outside < 0) {
    pi->AddInvenToryTurret(20, 1);
    outside = 20;
    // Leaving the page and coming back makes the collection list show the turret that was just
    // granted, so that its card can be pressed.
    ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonStage"));
    RunFrames(5);
    ToDeckPage();
  }
  ASSERT_TRUE(Press(kPage + "/Tap1/Content/Collection/Turret" + std::to_string(outside + 1)));
  ASSERT_TRUE(Active(kPage + "/Tap2"));
  EXPECT_TRUE(Active(kPage + "/Decks/DeckSet1/1/Change")) << "the slots show where the turret can go";
  ASSERT_TRUE(Press(kPage + "/Decks/DeckSet1/1"));
  EXPECT_EQ(Deck()[0], outside);

  ASSERT_TRUE(Press(kPage + "/Selector/BtnDeck2"));
  // The stored index counts from 0, so the button for deck 2 stores 1.
  EXPECT_EQ(pi->MyDeckIndex(), 1);
  EXPECT_FALSE(Active(kPage + "/Decks/DeckSet1"));
  EXPECT_TRUE(Active(kPage + "/Decks/DeckSet2"));
  RunFrames(2);
  int firstOfDeck2 = pi->DeckSet2()[0];
  EXPECT_TRUE(Active(kPage + "/Tap1/Content/Collection/Turret" + std::to_string(firstOfDeck2 + 1) + "/Use"))
      << "the in-deck marks follow the selected deck";
}

// The presses on the locked buttons do reach their widgets. What is tested is that the handlers
// leave the deck, the selection and the open tab alone while the tutorial runs.
TEST_F(Boxes, TheDeckTutorialOpensTurretZeroLocksTheDeckButtonsAndMovesOnWithTheUpgrade) {
  EnterLobby();
  ToDeckPage();
  PlayerInfo* pi = PlayerInfo::Instance();
  // Five copies are added first to show that the tutorial step sets the number to 2 and does not
  // add to what is held.
  pi->AddInvenToryTurret(0, 5);
  Find("UI/Main/Tutorial0")->SetActive(true);
  ASSERT_TRUE(Press("UI/Main/Tutorial0/Button_O_Step1"));
  EXPECT_EQ(pi->LoadInventoryTurret(0), 2) << "turret 0 is held with exactly two copies";
  EXPECT_TRUE(Active("UI/Main/Tutorial1"));
  EXPECT_TRUE(Active(kPage + "/Tap2"));
  // Deck and selection are noted after the first step, so the comparison covers just the three
  // presses that follow.
  std::vector<int> deck = Deck();
  int selected = pi->MyDeckIndex();
  ASSERT_TRUE(Press(kPage + "/Selector/BtnDeck3"));
  ASSERT_TRUE(Press(kPage + "/Decks/DeckSet1/2"));
  ASSERT_TRUE(Press(kPage + "/Tap2/ButtonT2Close"));
  EXPECT_EQ(pi->MyDeckIndex(), selected);
  EXPECT_EQ(Deck(), deck);
  EXPECT_TRUE(Active(kPage + "/Tap2"));

  // The upgrade is the tutorial's middle step; the last button closes the boxes and the backdrop.
  GameManager* gm = GameManager::Instance();
  int level = pi->LoadInfoLevels(0);
  // The tutorial hands out two copies, so the upgrade from the current level may need no more than
  // that. Otherwise the buy press below could not succeed.
  ASSERT_LE(gm->TurretItem_Count[gm->GetSkillGrade(0)][level], 2);
  pi->AddCoin(gm->TurretLev_Gold[gm->GetSkillGrade(0)][level]);
  ASSERT_TRUE(Press(kPage + "/Tap2/Price/On/ButtonBuy"));
  // The fixture had stored state 3 to get past the lesson. The upgrade made inside the tutorial
  // writes 2 over it.
  EXPECT_EQ(pi->GetTutorialState(), 2);
  EXPECT_FALSE(Active("UI/Main/Tutorial1"));
  ASSERT_TRUE(Active("UI/Main/Tutorial2"));
  ASSERT_TRUE(Press("UI/Main/Tutorial2/Button_O_Step3"));
  for (const char* box : {"UI/Main/Tutorial0", "UI/Main/Tutorial1", "UI/Main/Tutorial2", "UI/Main/TutorialBg"})
    EXPECT_FALSE(Active(box)) << box;
}

// Follows one upgrade from the detail tab to the level the battle gives the turret in the first
// slot.
TEST_F(Boxes, AnUpgradeTakesCoinsAndCopiesAndTheBattleThatFollowsPlaysTheNewLevel) {
  EnterLobby();
  ToDeckPage();
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  int t = Deck()[0];
  int g = gm->GetSkillGrade(t);
  int level = pi->LoadInfoLevels(t);
  // Level 12 has no next step, so the cost tables are read only for a level below it.
  ASSERT_LT(level, 12);
  int need = gm->TurretItem_Count[g][level], price = gm->TurretLev_Gold[g][level];
  pi->SetInventoryTurret(t, need + 1);
  // Adding the difference sets the balance to exactly the price plus 7, whatever the player had.
  // With one copy too many as well, the upgrade must leave 7 coins and 1 copy.
  pi->AddCoin(price + 7 - pi->Coin());
  ASSERT_TRUE(Press(kPage + "/Decks/DeckSet1/1"));
  ASSERT_TRUE(Active(kPage + "/Tap2/Price/On/ButtonBuy"));
  int events = CallsTo("RecordEvent");
  ASSERT_TRUE(Press(kPage + "/Tap2/Price/On/ButtonBuy"));
  EXPECT_EQ(pi->Coin(), 7);
  EXPECT_EQ(pi->LoadInventoryTurret(t), 1);
  EXPECT_EQ(pi->LoadInfoLevels(t), level + 1);
  // The event is sent to the backend separately from the upgrade, so it gets half a second of
  // frames before the calls are counted.
  RunFrames(30);
  EXPECT_GT(CallsTo("RecordEvent"), events) << "UpgradeEvent";

  // Too few copies now: a press that reaches the handler changes nothing.
  Find(kPage + "/Tap2")->GetComponent<TurretTap_2>()->BUTTON_UP_EVENT("ButtonBuy");
  EXPECT_EQ(pi->LoadInfoLevels(t), level + 1);
  EXPECT_EQ(pi->Coin(), 7);

  ASSERT_TRUE(Press(kPage + "/Tap2/ButtonT2Close"));
  ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonStage"));
  RunFrames(80);
  std::string stage;
  // Searches up to 30 tiles for the one numbered 2, so the test does not depend on where the list
  // places that stage.
  for (int r = 0; r < 6 && stage.empty(); ++r)
    for (int b = 0; b < 5 && stage.empty(); ++b) {
      std::string path =
          "UI/Main/Pages/PageStage/StageList/Content/Row" + std::to_string(r) + "/Stage" + std::to_string(b);
      if (auto* go = Find(path); go && go->GetComponent<ButtonManager>()->_number == 2) stage = path;
    }
  ASSERT_FALSE(stage.empty());
  ASSERT_TRUE(Press(stage));
  ASSERT_TRUE(RunUntilScene("Game", 900));
  // The scene can be active before the battle has built its player, so both are awaited before the
  // levels are read.
  ASSERT_TRUE(RunUntil([] { return Game::Instance() && Game::Instance()->mMyPlayer; }, 300));
  // Entry 0 belongs to the first deck slot, which is the turret that was upgraded.
  EXPECT_EQ(Game::Instance()->mMyPlayer->turretInfoLevels()[0], level + 1);
}

// Covers both ends of the upgrade rule: one coin short of the price, and the step that reaches the
// top level.
TEST_F(Boxes, TooFewCoinsChangeNothingAndTheLastStepHidesTheButtonAndShowsTheTopMark) {
  EnterLobby();
  ToDeckPage();
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  int t = Deck()[1];
  int level = pi->LoadInfoLevels(t), g = gm->GetSkillGrade(t);
  // The copies are exactly enough and the coins fall one short, so the coins are the only reason
  // for the refusal.
  pi->SetInventoryTurret(t, gm->TurretItem_Count[g][level]);
  pi->AddCoin(gm->TurretLev_Gold[g][level] - 1 - pi->Coin());
  ASSERT_TRUE(Press(kPage + "/Decks/DeckSet1/2"));
  ASSERT_TRUE(Press(kPage + "/Tap2/Price/On/ButtonBuy"));
  RunFrames(3);
  EXPECT_TRUE(PopupShown("MessageBoxPopup"));
  EXPECT_EQ(gm->MessegeBoxType, 2);
  EXPECT_EQ(pi->LoadInfoLevels(t), level);
  EXPECT_EQ(pi->LoadInventoryTurret(t), gm->TurretItem_Count[g][level]);
  // The message is closed first so that it does not stand in the way of the presses that follow.
  UIManager::Instance()->closeAllPopup();
  RunFrames(2);

  // The last step, 11 to 12: spare copies become coins, the button and gains hide, the top mark shows.
  pi->SetInfoLevels(t, 11);
  int need = gm->TurretItem_Count[g][11], price = gm->TurretLev_Gold[g][11];
  // With two copies to spare and exactly the price in coins, the upgrade itself leaves a balance
  // of 0. What is there afterwards comes only from the two converted copies.
  pi->SetInventoryTurret(t, need + 2);
  pi->AddCoin(price - pi->Coin());
  // The level was changed behind the open tab. Closing it and opening the slot again makes the tab
  // read level 11.
  ASSERT_TRUE(Press(kPage + "/Tap2/ButtonT2Close"));
  ASSERT_TRUE(Press(kPage + "/Decks/DeckSet1/2"));
  int events = CallsTo("RecordEvent");
  ASSERT_TRUE(Press(kPage + "/Tap2/Price/On/ButtonBuy"));
  EXPECT_EQ(pi->LoadInfoLevels(t), 12);
  EXPECT_EQ(pi->LoadInventoryTurret(t), 0);
  EXPECT_EQ(pi->Coin(), 2 * BoxSystem::Instance()->GetTypeTurretPrice(g)) << "the two spare copies, once";
  RunFrames(30);
  EXPECT_FALSE(Active(kPage + "/Tap2/Price/On/ButtonBuy"));
  EXPECT_TRUE(Active(kPage + "/Tap2/Price/Max"));
  EXPECT_FALSE(Active(kPage + "/Tap2/Stats/AddAtk"));
  EXPECT_GT(CallsTo("RecordEvent"), events);
}

// The popups take their subject from fields of the game manager, so those are set before each
// popup is shown.
TEST_F(Boxes, PackPopupsShowTheFixedPairsAndTheThreeSampleRanges) {
  EnterLobby();
  GameManager* gm = GameManager::Instance();
  gm->InfoBoxIndex = 101;
  UIManager::Instance()->showPopup("InfoFixedPopup", 0, false);
  RunFrames(3);
  ASSERT_TRUE(PopupShown("InfoFixedPopup"));
  EXPECT_TRUE(Active("UI/UIPopup/InfoFixedPopup/Panel/Card0"));
  ASSERT_TRUE(Press("UI/UIPopup/InfoFixedPopup/Panel/ButtonOk"));
  RunFrames(2);
  EXPECT_FALSE(PopupShown("InfoFixedPopup"));

  // Type 0 shows the three samples together. Type 1, used further down, shows the single panel for
  // the key in InfoBoxIndex.
  gm->InfoBoxType = 0;
  UIManager::Instance()->showPopup("InfoRandomPopup", 0, false);
  RunFrames(3);
  ASSERT_TRUE(PopupShown("InfoRandomPopup"));
  for (int i = 0; i < 3; ++i) {
    std::string panel = "UI/UIPopup/InfoRandomPopup/Panel/Sample" + std::to_string(i);
    EXPECT_TRUE(Active(panel));
    EXPECT_FALSE(TextOf(panel + "/Total").empty());
    // The samples are the shop's three turret boxes, in the order and under the names of its box labels.
    EXPECT_EQ(TextOf(panel + "/Name"), XmlLocalization::GetValues(330 + i)) << panel;
  }
  EXPECT_FALSE(Active("UI/UIPopup/InfoRandomPopup/Panel/One"));
  ASSERT_TRUE(Press("UI/UIPopup/InfoRandomPopup/Panel/BtX"));
  RunFrames(2);
  // A key the table lacks hides the one panel instead of failing.
  gm->InfoBoxType = 1;
  gm->InfoBoxIndex = 999;
  UIManager::Instance()->showPopup("InfoRandomPopup", 0, false);
  RunFrames(3);
  EXPECT_FALSE(Active("UI/UIPopup/InfoRandomPopup/Panel/One"));
  UIManager::Instance()->closeAllPopup();

  // The pack-key path of the box panel adds a fixed pack's copies to those held; it never replaces them.
  auto* panel = Find(kPanel)->GetComponent<OpenBox>();
  const auto* row = OpenRandomBox::Instance()->GetPackProb(101);
  ASSERT_NE(row, nullptr);
  PlayerInfo* pi = PlayerInfo::Instance();
  std::map<int, int> expected;
  for (auto [number, copies] : row->prob.FixedPairs())
    if (number > 0) {
      // Each turret starts with 4 copies. A pack with 3 copies must then give 7, where a grant
      // that replaced the count would give 3.
      pi->SetInventoryTurret(number - 1, 4);
      expected[number - 1] = 4 + copies;
    }
  ASSERT_FALSE(expected.empty());
  panel->SetPackProbKey(101);
  EXPECT_EQ(panel->m_ListGift.size(), expected.size());
  for (auto [id, copies] : expected) {
    // Turrets already at level 12 are left out, because their copies become coins and do not raise
    // the count.
    if (pi->LoadInfoLevels(id) < 12) {
      EXPECT_EQ(pi->LoadInventoryTurret(id), copies) << id;
    }
  }
}

TEST(BoxContentFigures, ChanceIsWrittenAsHashDotHashAndUnknownTypesKeepThePreviousFigures) {
  const std::pair<float, const char*> chances[] = {{0.5f, ".5"}, {3, "3"}, {0, ""},    {1.5f, "1.5"},
                                                   {100, "100"}, {6, "6"}, {0.04f, ""}};
  for (auto [v, s] : chances) EXPECT_EQ(BoxContent::FormatChance(v), s) << v;
  BoxContent panel;
  ASSERT_TRUE(panel.SetFigures(5));
  EXPECT_FALSE(panel.SetFigures(9));
  // These figures are those of type 5, read after the refused type 9, so they show that a refusal
  // overwrites nothing.
  EXPECT_EQ(panel.m_Total, 111);
  EXPECT_EQ(panel.m_HeroMax, 6);
  EXPECT_FLOAT_EQ(panel.m_LegendPercent, 3);
  ASSERT_TRUE(panel.SetFigures(16));
  EXPECT_EQ(panel.m_HeroMin, 100);
  EXPECT_FLOAT_EQ(panel.m_LegendPercent, 3) << "type 16 names no chance: the last one stays";
}

// Two of the four items can be drawn for type 1. One of the others has no weight and the last
// belongs to another type.
TEST(TurretDatasDraw, DrawsDistinctIdsByWeightAndNeverOneWithoutAWeight) {
  TurretDatas datas;
  auto item = [](const char* id, int type, const char* percent) {
    QK::GameHelper::Item i;
    i.ItemID = id;
    i.ItemType = type;
    // Without a percent the item gets no data at all, which is how the item that must never be
    // drawn is made.
    if (percent) i.set_ItemData({{"Percent", percent}});
    return i;
  };
  datas._items = {item("a", 1, "1"), item("b", 1, "3"), item("none", 1, nullptr), item("other", 2, "5")};
  // The fixed seed makes the 2000 draws the same in each run, so the share checked at the end does
  // not vary.
  eng::RandomGenerator rng(11);
  datas.SetRandom(&rng);
  int bFirst = 0;
  for (int n = 0; n < 2000; ++n) {
    // Three ids are asked for and only two can be drawn. The result still has three places, and
    // the last stays empty.
    auto ids = datas.GetPajinkoTurretIds(1, 3);
    ASSERT_EQ(ids.size(), 3u);
    ASSERT_TRUE(ids[0] && ids[1]);
    EXPECT_NE(*ids[0], *ids[1]);
    EXPECT_FALSE(ids[2]) << "the item without a weight is never drawn";
    bFirst += *ids[0] == "b";
  }
  // With weights 1 and 3, b should come first in 3 of 4 draws. Over 2000 draws the share strays by
  // about 0.01, so 0.04 leaves ample room.
  EXPECT_NEAR(bFirst / 2000.0, 0.75, 0.04);
}

// Ties follow the decimal value, so 0.015 and 0.025 both give 0.02. As doubles they lie just below
// and just above the tie, and printing them with two places would give 0.01 and 0.03. Trailing
// zeros are dropped.
TEST(TurretDetailNumbers, GainsRoundHalfToEvenAtTwoPlacesAndPricesGroupThousands) {
  const std::pair<double, const char*> gains[] = {{0.004, "0"},   {0.005, "0"}, {0.015, "0.02"}, {0.025, "0.02"},
                                                  {0.05, "0.05"}, {0.1, "0.1"}, {1.234, "1.23"}, {0.035, "0.04"},
                                                  {2, "2"},       {0.0049, "0"}};
  for (auto [g, s] : gains) EXPECT_EQ(TurretTap_2::FormatGain(g), s) << g;
  const std::pair<int, const char*> prices[] = {
      {5, "5"}, {999, "999"}, {1000, "1,000"}, {12500, "12,500"}, {1234567, "1,234,567"}};
  for (auto [p, s] : prices) EXPECT_EQ(TurretTap_2::FormatPrice(p), s) << p;
}

}  // namespace
}  // namespace lobbytest
