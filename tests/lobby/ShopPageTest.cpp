// The shop in the running game against the in-process backend: the store started at sign-in and a ruby pack
// bought through its confirm panel; the packs paid with rubies; the limited offer's buy in its order; today's
// boxes in coins and, after the video re-roll, in rubies; the daily panels' rollover at the server's midnight.
#include <chrono>
#include <functional>
#include <string>

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "core/XmlLocalization.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Adverts.h"
#include "engine/platform/Store.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "lobby/PageShop.h"
#include "lobby/ScreenMain.h"
#include "online/PlayFabManager.h"
#include "online/QK/Velstra_IAP.h"
#include "shop/BoxSystem.h"
#include "shop/LimitPack.h"
#include "shop/ShopClock.h"
#include "shop/ShopLinks.h"
#include "shop/TodayBox.h"
#include "tests/lobby/LobbyFixture.h"

using namespace std::chrono;
using Outcome = eng::Store::Outcome;

namespace lobbytest {
namespace {

const std::string kPage = "UI/Main/Pages/PageShop";
const std::string kContent = kPage + "/List/Content";
const std::string kLimit = kContent + "/Limit";
const std::string kEvery = kContent + "/Every";
const std::string kBox = "UI/UIPopup/MessageBoxPopup/Panel/";

sys_seconds At(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
  return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

class ShopPage : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    eng::Store::Get().Reset();
  }
  void TearDown() override {
    eng::Store::Get().Reset();
    LobbyTest::TearDown();
  }
  // A player past the tutorial, signed in, the store started, on the shop page.
  void EnterShop(const std::vector<std::string>& args = {}, const std::function<void()>& inLobby = nullptr) {
    ASSERT_TRUE(StartGame(args));
    ASSERT_TRUE(ReachLogin());
    PlayerInfo::Instance()->SetTutorialState(3);
    ASSERT_TRUE(SignInAs("Shopper"));
    ASSERT_TRUE(RunUntilScene("Main"));
    ASSERT_TRUE(RunUntil([] { return QK::Velstra_IAP::Instance()->IsInitialized(); }));
    if (inLobby) inLobby();
    ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonShop"));
    RunFrames(70);
    ASSERT_TRUE(Active(kPage));
  }
  int Rubies() const { return PlayerInfo::Instance()->Ruby(); }
  // Rubies bought the way a player buys them: the largest pack, confirmed in the store.
  void BuyRubies() {
    const int before = Rubies();
    eng::Store::Get().script.push_back(Outcome::Confirm);
    ASSERT_TRUE(Press(kContent + "/Rubies/ButtonRubyPack6"));
    ASSERT_TRUE(RunUntil([&] { return Rubies() == before + 17000; }));
  }
  // Coins and copies of turrets: what opening a box adds to.
  static long long Holdings() {
    PlayerInfo* pi = PlayerInfo::Instance();
    long long n = pi->Coin();
    for (int i = 0; i < 63; ++i) n += pi->LoadInventoryTurret(i);
    return n;
  }
  void CloseMessage() {
    UIManager::Instance()->closeAllPopup();
    RunFrames(2);
  }
};

TEST_F(ShopPage, TheStoreStartsAtSignInAndARubyPackIsBoughtThroughItsConfirmPanelOnce) {
  EnterShop();
  EXPECT_EQ(TextOf(kContent + "/Rubies/ButtonRubyPack1/Price/Text"), "$0.99") << "the store's price";
  EXPECT_EQ(TextOf(kContent + "/Rubies/ButtonRubyPack6/Amount"), "17000" + TextOf(kContent + "/Rubies/Title"));
  // Cancel and fail in the store's own panel buy nothing.
  for (const char* answer : {"ButtonCancel", "ButtonFail"}) {
    SCOPED_TRACE(answer);
    ASSERT_TRUE(Press(kContent + "/Rubies/ButtonRubyPack1"));
    ASSERT_TRUE(RunUntil([&] { return PopupShown("StorePurchasePopup"); }));
    EXPECT_EQ(TextOf("UI/UIPopup/StorePurchasePopup/Panel/Product"), "300" + TextOf(kContent + "/Rubies/Title"))
        << "the pack's name as its label reads, not the store's product id";
    EXPECT_EQ(TextOf("UI/UIPopup/StorePurchasePopup/Panel/Price"), "$0.99");
    ASSERT_TRUE(Press(std::string("UI/UIPopup/StorePurchasePopup/Panel/") + answer));
    RunFrames(30);
    EXPECT_FALSE(PopupShown("StorePurchasePopup"));
    EXPECT_EQ(Rubies(), 0);
  }
  const int grants = CallsTo("GrantPurchase");
  ASSERT_TRUE(Press(kContent + "/Rubies/ButtonRubyPack1"));
  ASSERT_TRUE(RunUntil([&] { return PopupShown("StorePurchasePopup"); }));
  ASSERT_TRUE(Press("UI/UIPopup/StorePurchasePopup/Panel/ButtonConfirm"));
  ASSERT_TRUE(RunUntil([&] { return Rubies() == 300; }));
  EXPECT_EQ(CallsTo("GrantPurchase"), grants + 1);
  EXPECT_TRUE(eng::Store::Get().pending().empty()) << "acknowledged after the backend's answer";
  EXPECT_EQ(eng::PlayerPrefs::GetInt("InappComplete"), 1);
  RunFrames(30);
  EXPECT_EQ(Rubies(), 300) << "credited once";
}

// The shop labels each turret box with the name the box carries when it opens.
TEST_F(ShopPage, EachTurretBoxIsLabelledWithTheNameOfTheBoxItSells) {
  EnterShop();
  const char* boxes[] = {"Platinumpack", "Diamondpack", "Masterpack"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(boxes[i]);
    const std::string name = BoxSystem::Instance()->GetLocalizeText(boxes[i]);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(TextOf(kContent + "/TurretBoxes/ButtonTurretBox" + std::to_string(i + 1) + "/Amount"), name);
  }
}

TEST_F(ShopPage, PacksPaidWithRubiesGrantOnlyWhatTheServerTookAndSaveIt) {
  EnterShop();
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  // Short of rubies: the message box of type 0 and no spend asked.
  const int spends = CallsTo("Use_Ruby");
  ASSERT_TRUE(Press(kContent + "/Gold/ButtonGoldPack1"));
  RunFrames(2);
  EXPECT_TRUE(PopupShown("MessageBoxPopup"));
  EXPECT_EQ(gm->MessegeBoxType, 0);
  EXPECT_EQ(CallsTo("Use_Ruby"), spends);
  CloseMessage();

  BuyRubies();
  struct Case {
    const char* button;
    Fault fault;
    int rubies, coins, thunder;
    bool granted;
  } cases[] = {
      {"Gold/ButtonGoldPack3", Fault::None, -5400, 10000, 0, true},
      {"Items/ButtonItemPack2", Fault::None, -800, 0, 10, true},
      {"Gold/ButtonGoldPack1", Fault::Edit, 0, 0, 0, false},        // the server answers "error": true
      {"Items/ButtonItemPack1", Fault::Transport, 0, 0, 0, false},  // the answer is lost
      {"Gold/ButtonGoldPack2", Fault::Refuse, 0, 0, 0, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.button);
    const int rubies = Rubies(), coins = pi->Coin(), thunder = pi->ItemThunder();
    if (k.fault == Fault::Edit)
      SetFault("Use_Ruby", Fault::Edit, [](nlohmann::json& body) {
        body["result"] = {{"error", true}, {"pay", 0}, {"free", 0}};
      });
    else
      SetFault("Use_Ruby", k.fault);
    const int before = CallsTo("Use_Ruby");
    ASSERT_TRUE(Press(kContent + "/" + k.button));
    ASSERT_TRUE(RunUntil([&] { return CallsTo("Use_Ruby") > before; }));
    RunUntil([&] { return PopupShown("MessageBoxPopup"); }, 120);
    ClearFaults();
    if (k.granted) {
      ASSERT_TRUE(RunUntil([&] { return Rubies() == rubies + k.rubies; }));
      EXPECT_EQ(gm->MessegeBoxType, 3);
      EXPECT_NE(TextOf(kBox + "BuyComplete/Text").find(" X"), std::string::npos) << "the items-received text";
    } else {
      EXPECT_FALSE(PopupShown("MessageBoxPopup"));
    }
    EXPECT_EQ(pi->Coin(), coins + k.coins);
    EXPECT_EQ(pi->ItemThunder(), thunder + k.thunder);
    CloseMessage();
  }
  // The box pack opens its box through the main screen: copies (or their coins) come with it.
  const long long held = Holdings();
  const int rubies = Rubies();
  ASSERT_TRUE(Press(kContent + "/TurretBoxes/ButtonTurretBox1"));
  ASSERT_TRUE(RunUntil([&] { return Rubies() == rubies - 500; }));
  ASSERT_TRUE(RunUntil([&] { return Holdings() > held; }));
  const int kept = pi->Coin(), thunder = pi->ItemThunder();
  // Saved: a new start of the game reads the same record.
  StopGame();
  ASSERT_TRUE(StartGame());
  EXPECT_EQ(PlayerInfo::Instance()->Coin(), kept);
  EXPECT_EQ(PlayerInfo::Instance()->ItemThunder(), thunder);
}

class LimitOffer : public ShopPage {
 protected:
  LimitPack* Panel() { return Find(kLimit)->GetComponent<LimitPack>(); }
  void Offer(int index) {
    PlayerInfo::Instance()->set_LimitPackIndex(index);
    PlayerInfo::Instance()->set_IsBuyLimitPack(false);
    RunFrames(2);
    ASSERT_EQ(Panel()->index, index);
    ASSERT_FALSE(Active(kLimit + "/SoldOut"));
  }
};

TEST_F(LimitOffer, EachOfferShowsItsGroupsPicturesAndPrices) {
  EnterShop();
  struct Case {
    int offer;
    bool coin, ruby, box;
  } cases[] = {{0, true, false, true}, {1, false, true, true}, {3, true, true, false},
               {7, true, true, false}, {8, true, false, true}, {11, false, true, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.offer);
    Offer(k.offer);
    EXPECT_EQ(Active(kLimit + "/CoinBox"), k.coin);
    EXPECT_EQ(Active(kLimit + "/RubyBox"), k.ruby);
    EXPECT_EQ(Active(kLimit + "/Box"), k.box);
    const auto& p = Panel()->m_List_Limit[k.offer];
    EXPECT_GT(p.BuyValue, 0);
    EXPECT_EQ(TextOf(kLimit + "/ButtonLimit/Price"), std::to_string(p.BuyValue));
    EXPECT_EQ(TextOf(kLimit + "/Was/Text"), std::to_string(p.OrijinPrice));
    EXPECT_EQ(Panel()->m_List_Limit[11].BoxIndex, 18) << "the offer record is never changed by showing it";
  }
  // The content popups: offer 11 shows the last box picture's content, 106.
  Offer(11);
  ASSERT_TRUE(Press(kLimit + "/Box/BoxPackage"));
  EXPECT_EQ(GameManager::Instance()->InfoBoxIndex, 106);
  EXPECT_EQ(GameManager::Instance()->InfoBoxType, 1);
  Offer(1);
  ASSERT_TRUE(Press(kLimit + "/Box/BoxPackage"));
  EXPECT_EQ(GameManager::Instance()->InfoBoxIndex, 101);
}

// The description of each of the twelve offers names what the offer holds: rubies, gold, a box.
TEST_F(LimitOffer, EveryOffersDescriptionNamesWhatItHolds) {
  EnterShop();
  GameManager::Instance()->set_myLanguage("en");
  ASSERT_EQ(Panel()->m_List_Limit.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const auto& p = Panel()->m_List_Limit[i];
    const std::string d = XmlLocalization::GetValues(p.BoxInfoIndex);
    EXPECT_EQ(d.find("Rubies") != std::string::npos, p.RubyValue != -1) << d;
    EXPECT_EQ(d.find("old") != std::string::npos, p.CoinValue != -1) << d;
    EXPECT_EQ(d.find("box") != std::string::npos, p.BoxIndex != -1) << d;
  }
}

TEST_F(LimitOffer, ABuySetsTheFlagFirstGrantsOnSuccessSavesAndIsNotSoldTwice) {
  EnterShop();
  PlayerInfo* pi = PlayerInfo::Instance();
  // Short of rubies: type 0, nothing asked, still on sale.
  Offer(3);
  const int spends = CallsTo("Use_Ruby");
  ASSERT_TRUE(Press(kLimit + "/ButtonLimit"));
  RunFrames(2);
  EXPECT_EQ(GameManager::Instance()->MessegeBoxType, 0);
  EXPECT_EQ(CallsTo("Use_Ruby"), spends);
  EXPECT_FALSE(pi->IsBuyLimitPack());
  CloseMessage();

  BuyRubies();
  // Offer 3: rubies and gold, no box.
  const auto p3 = Panel()->m_List_Limit[3];
  int rubies = Rubies(), coins = pi->Coin();
  ASSERT_TRUE(Press(kLimit + "/ButtonLimit"));
  EXPECT_TRUE(pi->IsBuyLimitPack()) << "set before the server answers";
  ASSERT_TRUE(RunUntil([&] { return pi->Coin() == coins + p3.CoinValue; }));
  ASSERT_TRUE(RunUntil([&] { return Rubies() == rubies - p3.BuyValue + p3.RubyValue; }));
  RunFrames(2);
  EXPECT_TRUE(Active(kLimit + "/SoldOut"));
  // Bought: a second press asks nothing.
  ASSERT_TRUE(pi->IsBuyLimitPack());
  const int asked = CallsTo("Use_Ruby");
  ASSERT_TRUE(Press(kLimit + "/ButtonLimit"));
  RunFrames(5);
  EXPECT_EQ(CallsTo("Use_Ruby"), asked);

  // Offer 0: a box, opened through the main screen.
  Offer(0);
  rubies = Rubies();
  ASSERT_TRUE(Press(kLimit + "/ButtonLimit"));
  const long long held = Holdings();
  ASSERT_TRUE(RunUntil([&] { return Rubies() == rubies - Panel()->m_List_Limit[0].BuyValue; }));
  ASSERT_TRUE(RunUntil([&] { return Holdings() > held; })) << "the offer's box was opened";
  const int kept = pi->Coin();
  StopGame();
  ASSERT_TRUE(StartGame());
  EXPECT_EQ(PlayerInfo::Instance()->Coin(), kept) << "the offer's gold and box were saved";
  EXPECT_TRUE(PlayerInfo::Instance()->IsBuyLimitPack());
}

TEST_F(LimitOffer, ARefusedOrLostSpendEndsTheGameCleanlyWithNothingGranted) {
  for (Fault fault : {Fault::Edit, Fault::Transport}) {
    SCOPED_TRACE(fault == Fault::Edit ? "error true" : "lost answer");
    EnterShop();
    BuyRubies();
    Offer(7);
    PlayerInfo* pi = PlayerInfo::Instance();
    const int coins = pi->Coin();
    SetFault("Use_Ruby", fault, [](nlohmann::json& body) {
      body["result"] = {{"error", true}, {"pay", 0}, {"free", 0}};
    });
    ASSERT_TRUE(Press(kLimit + "/ButtonLimit"));
    ASSERT_TRUE(RunUntil([] { return eng::Engine::Get().quitRequested(); }));
    EXPECT_EQ(eng::Engine::Get().exitCode(), 1);
    EXPECT_EQ(pi->Coin(), coins);
    EXPECT_TRUE(pi->IsBuyLimitPack()) << "set before the answer; the game ends with it";
    ClearFaults();
    StopGame();
  }
}

TEST_F(ShopPage, TodayBoxesPayInCoinsUntilTheVideoRerollThenInRubiesAndAreSoldOnce) {
  EnterShop();
  PlayerInfo* pi = PlayerInfo::Instance();
  TodayBox* slot = Find(kEvery + "/ButtonEvery2")->GetComponent<TodayBox>();
  ASSERT_FALSE(pi->TodayVideoCheck());
  const int turret = pi->TodayItem_T_Ids()[1];
  const int price = slot->GetPrice();
  ASSERT_GT(price, 0);
  EXPECT_EQ(TextOf(kEvery + "/ButtonEvery2/Coin/Text"), std::to_string(price));
  EXPECT_TRUE(Active(kEvery + "/ButtonEvery2/Coin"));
  EXPECT_FALSE(Active(kEvery + "/ButtonEvery2/Ruby"));
  // Exactly the price: 0 coins left, the copies granted, the slot sold out at once.
  pi->AddCoin(price - pi->Coin());
  const int copies = pi->TodayItem_Value()[1];
  const int owned = pi->LoadInventoryTurret(turret);
  ASSERT_TRUE(Press(kEvery + "/ButtonEvery2"));
  RunFrames(2);
  EXPECT_EQ(pi->Coin(), 0);
  EXPECT_EQ(pi->LoadInventoryTurret(turret), owned + copies);
  EXPECT_TRUE(pi->IsTodayBoxOpen()[1]);
  EXPECT_TRUE(Active(kEvery + "/ButtonEvery2/SoldOut"));
  EXPECT_EQ(GameManager::Instance()->MessegeBoxType, 3);
  CloseMessage();
  EXPECT_FALSE(Press(kEvery + "/ButtonEvery2")) << "its button is disabled";
  // Even a press that gets past the disabled button buys nothing twice.
  const int coinsNow = pi->Coin();
  Find(kPage)->GetComponent<PageShop>()->BUTTON_UP_EVENT("ButtonEvery2");
  RunFrames(2);
  EXPECT_EQ(pi->Coin(), coinsNow);
  EXPECT_FALSE(PopupShown("MessageBoxPopup"));
  // Short of coins: type 2.
  ASSERT_TRUE(Press(kEvery + "/ButtonEvery3"));
  RunFrames(2);
  EXPECT_EQ(GameManager::Instance()->MessegeBoxType, 2);
  CloseMessage();
  // A missing price (the table's -1) is refused with a notice; nothing is paid.
  TodayBox* third = Find(kEvery + "/ButtonEvery3")->GetComponent<TodayBox>();
  third->m_PriceCoins = {-1, -1, -1, -1};
  third->Setting();
  pi->AddCoin(1000);
  ASSERT_TRUE(Press(kEvery + "/ButtonEvery3"));
  RunFrames(2);
  EXPECT_EQ(GameManager::Instance()->MessegeBoxType, 4);
  EXPECT_EQ(pi->Coin(), 1000);
  EXPECT_FALSE(pi->IsTodayBoxOpen()[2]);
  CloseMessage();
  third->LoadPrices();

  // The video re-roll: new items, priced in rubies.
  GameManager::Instance()->VideoRewardIndex = 3;
  GameManager::Instance()->VideoComplete = true;
  RunFrames(3);
  EXPECT_TRUE(pi->TodayVideoCheck());
  EXPECT_FALSE(pi->IsTodayBoxOpen()[1]);
  EXPECT_TRUE(Active(kEvery + "/ButtonEvery2/Ruby"));
  EXPECT_FALSE(Active(kEvery + "/ButtonEvery2/Coin"));
  BuyRubies();
  const int rubies = Rubies(), coins = pi->Coin();
  const int rubyPrice = slot->GetPrice();
  ASSERT_TRUE(Press(kEvery + "/ButtonEvery2"));
  ASSERT_TRUE(RunUntil([&] { return Rubies() == rubies - rubyPrice; }));
  EXPECT_EQ(pi->Coin(), coins);
  ASSERT_TRUE(RunUntil([&] { return pi->IsTodayBoxOpen()[1]; }));
}

TEST_F(ShopPage, TheDailyShopsVideosPayThroughTheAdvertManagerAndTheMainScreen) {
  EnterShop();
  PlayerInfo* pi = PlayerInfo::Instance();
  eng::Adverts::Get().panelSeconds = 0.3f;
  // The free pack: its video, then the box "Freepack" and the slot sold out.
  const long long held = Holdings();
  ASSERT_TRUE(RunUntil([] { return eng::Adverts::Get().isRewardReady(); }));
  ASSERT_TRUE(Press(kEvery + "/ButtonEvery1"));
  EXPECT_TRUE(eng::Adverts::Get().isShowing());
  ASSERT_TRUE(RunUntil([&] { return pi->IsTodayBoxOpen()[0]; }));
  EXPECT_GT(Holdings(), held);
  EXPECT_EQ(pi->VideoCnt(), 1);
  RunFrames(2);
  EXPECT_TRUE(Active(kEvery + "/ButtonEvery1/SoldOut"));
  EXPECT_FALSE(Active(kEvery + "/Mark")) << "the badge points at the free pack only while it waits";
  // The re-roll: a video skipped pays nothing; a watched one rolls the day's items into rubies.
  ASSERT_TRUE(RunUntil([] { return eng::Adverts::Get().isRewardReady(); }));
  ASSERT_TRUE(Press(kEvery + "/ButtonReflash"));
  RunFrames(2);
  eng::Adverts::Get().ClosePanel();
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->VideoFailed; }));
  EXPECT_FALSE(pi->TodayVideoCheck());
  ASSERT_TRUE(RunUntil([] { return eng::Adverts::Get().isRewardReady(); }));
  ASSERT_TRUE(Press(kEvery + "/ButtonReflash"));
  ASSERT_TRUE(RunUntil([&] { return pi->TodayVideoCheck(); }));
  EXPECT_FALSE(pi->IsTodayBoxOpen()[0]) << "a new day's items";
  EXPECT_EQ(pi->VideoCnt(), 2);
}

TEST_F(ShopPage, TheDailyPanelsRollOverAtTheServersMidnightWhateverThePhonesLanguage) {
  for (const char* lang : {"de", "ko"}) {
    SCOPED_TRACE(lang);
    sys_seconds now = At(2026, 12, 27, 23, 59, 58);
    EnterShop({"--lang", lang}, [&] { ShopLinks::Get().serverNow = [&] { return now; }; });
    PlayerInfo* pi = PlayerInfo::Instance();
    // The first start on this device wrote the next midnight as an ISO UTC text.
    EXPECT_EQ(eng::PlayerPrefs::GetString(ShopClock::kPref), "2026-12-28T00:00:00Z");
    const int offer = pi->LimitPackIndex();
    pi->set_IsBuyLimitPack(true);
    const auto items = pi->TodayItem_T_Ids();
    RunFrames(2);
    EXPECT_EQ(TextOf(kLimit + "/Timer/Text"), "00:00:02");
    now = At(2026, 12, 28, 0, 0, 1);
    RunFrames(2);
    EXPECT_EQ(pi->LimitPackIndex(), (offer + 1) % 12);
    EXPECT_TRUE(pi->IsBuyLimitPack()) << "kept until the daily reset";
    EXPECT_TRUE(Active(kLimit + "/SoldOut"));
    EXPECT_EQ(pi->TodayItem_T_Ids(), items) << "midnight does not roll the day's items";
    EXPECT_EQ(eng::PlayerPrefs::GetString(ShopClock::kPref), "2026-12-29T00:00:00Z");
    EXPECT_EQ(TextOf(kEvery + "/Timer/Text"), "23:59:59");
    // The next language starts as a new device.
    eng::PlayerPrefs::SetString(ShopClock::kPref, "");
    StopGame();
    ShopLinks::Get().serverNow = nullptr;
  }
}

TEST_F(ShopPage, AStaleRolloverAdvancesTheOfferOnceAndAnUnreadableOneCountsAsNone) {
  EnterShop();
  sys_seconds now = At(2026, 12, 30, 10);
  ShopLinks::Get().serverNow = [&] { return now; };
  PlayerInfo* pi = PlayerInfo::Instance();
  auto reenter = [&] {
    ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonStage"));
    RunFrames(3);
    ASSERT_TRUE(Press("UI/Main/BottomBar/ButtonShop"));
    RunFrames(3);
  };
  // Stale: two days old.
  pi->set_LimitPackIndex(11);
  pi->set_IsBuyLimitPack(true);
  eng::PlayerPrefs::SetString(ShopClock::kPref, "2026-12-28T00:00:00Z");
  reenter();
  EXPECT_EQ(pi->LimitPackIndex(), 0) << "after offer 11 comes offer 0";
  EXPECT_TRUE(pi->IsBuyLimitPack());
  EXPECT_EQ(eng::PlayerPrefs::GetString(ShopClock::kPref), "2026-12-31T00:00:00Z");
  reenter();
  EXPECT_EQ(pi->LimitPackIndex(), 0) << "the rewritten rollover is not stale";
  // Unreadable (what a phone's own culture once wrote): as on a new device.
  pi->set_LimitPackIndex(5);
  eng::PlayerPrefs::SetString(ShopClock::kPref, "30.12.2026 00:00:00");
  reenter();
  EXPECT_EQ(pi->LimitPackIndex(), 0);
  EXPECT_FALSE(pi->IsBuyLimitPack());
  EXPECT_EQ(eng::PlayerPrefs::GetString(ShopClock::kPref), "2026-12-31T00:00:00Z");
  ShopLinks::Get().serverNow = nullptr;
}

}  // namespace
}  // namespace lobbytest
