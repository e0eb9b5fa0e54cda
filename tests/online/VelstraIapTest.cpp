// Ruby purchases through the store stand-in: products registered by class from the backend's catalogue, and a
// purchase credited by the backend once per transaction against a verified receipt before the store is told.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/VZ/ConstantData.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Store.h"
#include "engine/platform/StoreReceipt.h"
#include "engine/prefs/PlayerPrefs.h"
#include "online/BackendClient.h"
#include "online/InProcessBackendTransport.h"
#include "online/QK/Velstra_IAP.h"
#include "tests/online/OnlineFixture.h"

using nlohmann::json;
using Outcome = eng::Store::Outcome;

namespace onlinetest {
namespace {

class VelstraIapTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    eng::Store::Get().Reset();
    gm_ = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
  }
  void TearDown() override {
    eng::Store::Get().Reset();
    OnlineTest::TearDown();
  }
  // The store as the game sets it up: the six packs priced, receipts signed with the local backend's key.
  void SetUpStore() {
    std::map<std::string, std::string> prices;
    // The map is keyed by std::string, so each product id is converted before it is used as a key.
    for (auto pid : VZ::ConstantData::INAPP_PIDS) prices[std::string(pid)] = "$0.99";
    eng::Store::Get().SetPrices(prices);
    // Store and backend must use the same key file, or the receipts would be refused as forged.
    eng::Store::Get().SetKeyFile(InProcessBackendTransport::StoreKeyFile((dataDir_ / "backend.db").string()));
  }
  void SignInToInProcess() {
    UseInProcess();
    bool done = false;
    BackendClient::Get().SignIn(
        "buyer-1", "a-secret-of-the-buyer", true, [&](const json&) { done = true; },
        [&](const BackendError& e) { ADD_FAILURE() << e.Report(); });
    ASSERT_TRUE(RunUntil([&] { return done; }));
  }
  // Initialisation finishes only after the catalogue and the store have answered, so purchases
  // wait for IsInitialized.
  QK::Velstra_IAP* StartIap() {
    auto* iap = QK::Velstra_IAP::Instance();
    iap->init();
    EXPECT_TRUE(RunUntil([&] { return iap->IsInitialized(); }));
    return iap;
  }
  int Rubies() {
    // The start value -1 is no possible result of these tests, so a failed read is not mistaken
    // for an empty balance.
    int rb = -1;
    bool done = false;
    BackendClient::Get().Call(
        backend::api::kReadBalances, json::object(),
        [&](const json& r) {
          rb = r["balances"]["RB"].get<int>();
          done = true;
        },
        [&](const BackendError& e) {
          ADD_FAILURE() << e.Report();
          done = true;
        });
    EXPECT_TRUE(RunUntil([&] { return done; }));
    return rb;
  }
  // Sends a receipt straight to the backend, past the store and Velstra_IAP. On success the
  // returned error keeps its default code 0, and reply, when given, receives the answer.
  BackendError Grant(const json& receipt, json* reply = nullptr) {
    BackendError err;
    bool done = false;
    BackendClient::Get().Call(
        backend::api::kGrantPurchase, json{{"receipt", receipt}},
        [&](const json& r) {
          if (reply) *reply = r;
          done = true;
        },
        [&](const BackendError& e) {
          err = e;
          done = true;
        });
    EXPECT_TRUE(RunUntil([&] { return done; }));
    return err;
  }

  // Receives the price table that initialisation writes into dicInappPrice.
  GameManager* gm_ = nullptr;
};

TEST_F(VelstraIapTest, RegistersByExactClassInClassOrderAndPricesOnlyWhatTheStoreKnows) {
  FakeTransport& fake = UseFake();
  fake.reply = [](const backend::Request&) {
    // The reply puts the subscription first and spells one kind in lower case, so both sorting by
    // class and the exact match on the class name show in the result.
    return backend::Response::Ok({{"products", json::array({{{"id", "sub"}, {"kind", "Subscription"}},
                                                            {{"id", "pqm_ruby_3000"}, {"kind", "Consumable"}},
                                                            {{"id", "odd"}, {"kind", "consumable"}},
                                                            {{"id", "perm"}, {"kind", "NonConsumable"}},
                                                            {{"id", "unpriced"}, {"kind", "Consumable"}}})}});
  };
  eng::Store::Get().SetPrices({{"pqm_ruby_3000", "₩1,200"}, {"sub", "$4.99"}, {"perm", "$0.99"}, {"odd", "$1"}});
  // An old entry that must be gone afterwards, which shows that the table is replaced and not
  // merged.
  gm_->dicInappPrice = {{"stale", "1"}};
  auto* iap = QK::Velstra_IAP::Instance();
  EXPECT_EQ(iap->purchase(0), QK::Velstra_IAP::BuyStatus::NotInitialized) << "before the catalogue";
  iap->init();
  ASSERT_TRUE(RunUntil([&] { return iap->IsInitialized(); }));
  std::vector<std::string> ids;
  for (const auto& [id, kind] : iap->registered()) ids.push_back(id);
  // Consumables come first in the order of the reply, then the non-consumable, then the
  // subscription. "odd" is left out although the store has a price for it.
  EXPECT_EQ(ids, (std::vector<std::string>{"pqm_ruby_3000", "unpriced", "perm", "sub"}));
  // "unpriced" is registered but gets no entry, because the store knows no price for it.
  EXPECT_EQ(gm_->dicInappPrice,
            (std::map<std::string, std::string>{{"pqm_ruby_3000", "₩1,200"}, {"perm", "$0.99"}, {"sub", "$4.99"}}));
  // There are six packs, numbered from 0 to 5, so 6 is the first index past the end.
  EXPECT_EQ(iap->purchase(6), QK::Velstra_IAP::BuyStatus::UnknownPack);
}

TEST_F(VelstraIapTest, BuyBeforeInitReturnsAStatusShowsANoticeAndStartsNothing) {
  FakeTransport& fake = UseFake();
  fake.hold = true;  // the catalogue never arrives
  auto* iap = QK::Velstra_IAP::Instance();
  std::string notice;
  iap->showNotice = [&](const std::string& t) { notice = t; };
  iap->init();
  eng::Engine::Get().RunFrames(3);
  EXPECT_EQ(iap->purchase(2), QK::Velstra_IAP::BuyStatus::NotInitialized);
  EXPECT_EQ(notice, "IAP Service is not initialized!");
  EXPECT_EQ(eng::Store::Get().purchasesStarted(), 0);
}

TEST_F(VelstraIapTest, ConfirmedPurchaseDeliveredTwiceIsCreditedOnceThenCompletedAndAcknowledged) {
  SetUpStore();
  SignInToInProcess();
  auto* iap = StartIap();
  // The store hands over the same transaction again; crediting more than one delivery would push
  // the balance above 300.
  eng::Store::Get().extraDeliveries = 2;
  eng::Store::Get().script = {Outcome::Confirm};
  ASSERT_EQ(iap->purchase(0), QK::Velstra_IAP::BuyStatus::Started);
  ASSERT_TRUE(RunUntil([] { return eng::PlayerPrefs::GetInt("InappComplete", 0) == 1; }));
  // An empty pending list means the store was told that the purchase is complete; until then it
  // would deliver it again.
  ASSERT_TRUE(RunUntil([] { return eng::Store::Get().pending().empty(); }));
  // Gives a late repeated delivery time to do harm before the balance is read.
  eng::Engine::Get().RunFrames(5);
  EXPECT_EQ(Rubies(), 300);
}

TEST_F(VelstraIapTest, CancelledOrFailedPurchaseCreditsNothing) {
  for (Outcome o : {Outcome::Cancel, Outcome::Fail}) {
    SCOPED_TRACE(static_cast<int>(o));
    SetUpStore();
    // The session lasts from the first pass to the second, so the sign-in is done once while the
    // store is set up again each time.
    if (!BackendClient::Get().hasSession()) SignInToInProcess();
    auto* iap = StartIap();
    eng::Store::Get().script = {o};
    ASSERT_EQ(iap->purchase(1), QK::Velstra_IAP::BuyStatus::Started);
    // No flag marks a cancelled or failed purchase, so a fixed number of frames is run before
    // checking that nothing happened.
    eng::Engine::Get().RunFrames(10);
    EXPECT_TRUE(eng::Store::Get().pending().empty());
    EXPECT_EQ(eng::PlayerPrefs::GetInt("InappComplete", 0), 0);
    EXPECT_EQ(Rubies(), 0);
  }
}

TEST_F(VelstraIapTest, ForgedTamperedAndReplayedReceiptsAreRefusedOrCreditNothing) {
  SignInToInProcess();
  auto key =
      eng::StoreReceipt::LoadOrCreateKey(InProcessBackendTransport::StoreKeyFile((dataDir_ / "backend.db").string()));
  ASSERT_TRUE(key);
  eng::StoreReceipt genuine{"tx-genuine", "pqm_ruby_3000", 1700000000};
  json signedReceipt = *eng::StoreReceipt::Sign(genuine, *key);
  // The same contents signed with a different key, so only the signature is wrong.
  json forged = *eng::StoreReceipt::Sign(genuine, std::string(64, 'f'));
  json tampered = signedReceipt;
  // The signature still belongs to the smaller pack, so changing the product must make the check
  // fail.
  tampered["product"] = "pqm_ruby_100000";
  for (const json& bad : {forged, tampered}) {
    EXPECT_EQ(Grant(bad).code, static_cast<int>(backend::ErrorCode::kForbidden)) << bad.dump();
  }
  EXPECT_EQ(Rubies(), 0);
  json reply;
  EXPECT_EQ(Grant(signedReceipt, &reply).code, 0);
  EXPECT_TRUE(reply["granted"].get<bool>());
  // A replay is answered without an error but with "granted" false. This lets a client finish a
  // purchase that was already credited, while the balance stays at 300.
  EXPECT_EQ(Grant(signedReceipt, &reply).code, 0);
  EXPECT_FALSE(reply["granted"].get<bool>()) << "a replay";
  EXPECT_EQ(Rubies(), 300);
}

TEST_F(VelstraIapTest, PurchaseCutOffBetweenCreditAndAcknowledgementComesAgainAtTheNextStartAndIsCreditedOnce) {
  SetUpStore();
  SignInToInProcess();
  // The first run: the backend credits, then the program ends before the store hears back.
  bool credited = false;
  // Stands in for Velstra_IAP: it has the purchase credited but never reports back to the store,
  // which is the state a program leaves when it ends between the two steps.
  eng::Store::Listener cutOff;
  cutOff.processPurchase = [&](const eng::Store::Purchase& p) {
    BackendClient::Get().Call(
        backend::api::kGrantPurchase, json{{"receipt", p.receipt}}, [&](const json&) { credited = true; },
        [](const BackendError& e) { ADD_FAILURE() << e.Report(); });
  };
  bool ready = false;
  cutOff.initialized = [&](const auto&) { ready = true; };
  eng::Store::Get().Initialize({{"pqm_ruby_3000", eng::Store::ProductKind::Consumable}}, cutOff);
  ASSERT_TRUE(RunUntil([&] { return ready; }));
  eng::Store::Get().script = {Outcome::Confirm};
  ASSERT_TRUE(eng::Store::Get().Buy("pqm_ruby_3000"));
  ASSERT_TRUE(RunUntil([&] { return credited; }));
  // Credited by the backend but not acknowledged, so the store still holds the purchase.
  ASSERT_EQ(eng::Store::Get().pending().size(), 1u);
  EXPECT_EQ(Rubies(), 300);

  // The next start: the store forgets everything but its pending file.
  eng::Store::Get().Reset();
  // The reset also dropped the prices and the key file setting, so they are given again before the
  // real purchase code starts.
  SetUpStore();
  StartIap();
  // No new purchase is started here. The pending one is delivered again at initialisation, and the
  // list empties once Velstra_IAP has acknowledged it.
  ASSERT_TRUE(RunUntil([] { return eng::Store::Get().pending().empty(); }));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("InappComplete", 0), 1);
  // The second grant carries the same transaction, so the balance is still 300 and not 600.
  EXPECT_EQ(Rubies(), 300);
}

}  // namespace
}  // namespace onlinetest
