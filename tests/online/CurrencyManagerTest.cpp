// The ruby wallet: one queue for spends and credits, each caller told exactly once, and a spend reported as a
// success only when the server confirms it.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "online/CurrencyManager.h"
#include "online/ServerCloudModule.h"
#include "tests/online/OnlineFixture.h"

using nlohmann::json;

namespace onlinetest {
namespace {

// The tests script the server through the fake transport and judge the wallet by what it sent,
// which callbacks ran and what GetRuby shows. Function replies carry pay and free, while inventory
// reads carry RB and FR.
class CurrencyManagerTest : public OnlineTest {
 protected:
  // The "UI" root is made before the wallet because the loading panel is expected under it. One
  // frame then runs, so tests start with a wallet that has been through an engine step.
  CurrencyManager* MakeWallet() {
    auto* ui = eng::GameObject::Create("UI");
    (void)ui;
    auto* w = eng::GameObject::Create("Wallet")->AddComponent<CurrencyManager>();
    eng::Engine::Get().RunFrames(1);
    return w;
  }
  static json Balance(bool error, int pay, int fr) { return json{{"error", error}, {"pay", pay}, {"free", fr}}; }
  static backend::Response Inventory(int rb, int fr) {
    return backend::Response::Ok({{"balances", {{"RB", rb}, {"FR", fr}}}});
  }
};

TEST_F(CurrencyManagerTest, ShownBalanceNeedsBothCurrencies) {
  FakeTransport& fake = UseFake();
  auto* wallet = MakeWallet();
  EXPECT_EQ(CurrencyManager::Instance(), wallet);
  // With RB alone the wallet shows 0, not 300. Once FR arrives as well it shows the sum, 300 + 200
  // = 500.
  fake.reply = [](const backend::Request&) { return backend::Response::Ok({{"balances", {{"RB", 300}}}}); };
  wallet->GetUserInventory();
  eng::Engine::Get().RunFrames(2);
  EXPECT_EQ(wallet->GetRuby(), 0) << "RB alone";
  fake.reply = [](const backend::Request&) { return Inventory(300, 200); };
  wallet->GetUserInventory();
  eng::Engine::Get().RunFrames(2);
  EXPECT_EQ(wallet->GetRuby(), 500);
}

TEST_F(CurrencyManagerTest, CreditAddsBothKeysWhileASpendNeverAddsAMissingOne) {
  FakeTransport& fake = UseFake();
  auto* wallet = MakeWallet();
  // No inventory has been read, so the wallet holds no currency keys yet. The spend succeeds, but
  // the 100 in its reply is not stored and the shown balance stays 0.
  fake.reply = [](const backend::Request& r) { return FakeTransport::CloudOk(r, Balance(false, 100, 0)); };
  bool ok = false;
  wallet->UseRuby(
      "Box", 10, [&] { ok = true; }, nullptr);
  eng::Engine::Get().RunFrames(2);
  EXPECT_TRUE(ok);
  EXPECT_EQ(wallet->GetRuby(), 0);
  EXPECT_TRUE(wallet->currency().empty());

  // The reply holds the new totals, not the amount added: 300 + 250 gives 550, and the 30 asked
  // for is not added on top.
  fake.reply = [](const backend::Request& r) { return FakeTransport::CloudOk(r, Balance(false, 300, 250)); };
  wallet->AddRuby("VideoComplete", 30);
  eng::Engine::Get().RunFrames(2);
  EXPECT_EQ(wallet->GetRuby(), 550);
}

TEST_F(CurrencyManagerTest, SpendsAndCreditsGoOutOneAtATimeInTheOrderAsked) {
  FakeTransport& fake = UseFake();
  fake.hold = true;
  auto* wallet = MakeWallet();
  std::vector<std::string> events;
  // The four calls are made without a frame between them. The first goes out at once and the other
  // three wait in the queue.
  wallet->AddRuby("MailOpen", 100);
  wallet->UseRuby(
      "Continue", 40, [&] { events.push_back("spend1 ok"); },
      [&](const std::string& w) { events.push_back("spend1 failed " + w); });
  wallet->AddRuby("RankQuest", 20);
  wallet->UseRuby(
      "Box", 500, [&] { events.push_back("spend2 ok"); },
      [&](const std::string& w) { events.push_back("spend2 failed " + w); });
  ASSERT_EQ(fake.sent.size(), 1u) << "a second call waits while one is in flight";
  EXPECT_EQ(wallet->queued(), 3u);

  // Reads the parameter of the i-th request without a null or range check, so each use comes after
  // an assert on the number of requests sent.
  auto args = [&](size_t i) { return *FakeTransport::Parameter(fake.sent[i]); };
  EXPECT_EQ(FakeTransport::Function(fake.sent[0]), "Add_Ruby");
  // The amount travels as text and comes before the reason.
  EXPECT_EQ(args(0), json::array({"100", "MailOpen"}));
  // Answering the request in flight is what lets the next one out, so each step below releases one
  // reply and then expects one more request.
  fake.ReleaseOne(FakeTransport::CloudOk(fake.sent[0], Balance(false, 0, 100)));
  eng::Engine::Get().RunFrames(2);

  ASSERT_EQ(fake.sent.size(), 2u);
  EXPECT_EQ(FakeTransport::Function(fake.sent[1]), "Use_Ruby");
  EXPECT_EQ(args(1), json::array({"40", "Continue"}));
  fake.ReleaseOne(FakeTransport::CloudOk(fake.sent[1], Balance(false, 0, 60)));
  eng::Engine::Get().RunFrames(2);

  ASSERT_EQ(fake.sent.size(), 3u);
  EXPECT_EQ(args(2), json::array({"20", "RankQuest"}));
  fake.ReleaseOne(FakeTransport::CloudOk(fake.sent[2], Balance(false, 0, 80)));
  eng::Engine::Get().RunFrames(2);

  ASSERT_EQ(fake.sent.size(), 4u);
  EXPECT_EQ(args(3), json::array({"500", "Box"}));
  // The server refuses the spend: the caller hears of a failure and the balances are read again.
  fake.ReleaseOne(FakeTransport::CloudOk(fake.sent[3], Balance(true, 0, 80)));
  eng::Engine::Get().RunFrames(2);
  ASSERT_EQ(fake.sent.size(), 5u);
  EXPECT_EQ(fake.sent[4].api, backend::api::kReadBalances);
  // The read gives 0 + 75, chosen apart from the 80 in the refusal, so the final balance shows
  // which of the two replies was used.
  fake.ReleaseOne(Inventory(0, 75));
  eng::Engine::Get().RunFrames(4);

  // The credits take no callbacks, so only the two spends appear, in the order they were asked.
  EXPECT_EQ(events, (std::vector<std::string>{"spend1 ok", "spend2 failed error"}));
  EXPECT_EQ(wallet->GetRuby(), 75);
  EXPECT_FALSE(wallet->busy());
  EXPECT_EQ(fake.sent.size(), 5u);
}

TEST_F(CurrencyManagerTest, ASpendIsASuccessOnlyOnAPlainFalseError) {
  struct Case {
    const char* name;
    std::function<backend::Response(const backend::Request&)> reply;
    bool success;
  };
  // The wallet is stricter than CloudReply::ErrorFlag, which reads the text "false" as false: here
  // that text fails the spend. A false error without pay and free fails too.
  const std::vector<Case> cases = {
      {"confirmed", [](const backend::Request& r) { return FakeTransport::CloudOk(r, Balance(false, 1, 2)); }, true},
      {"refused", [](const backend::Request& r) { return FakeTransport::CloudOk(r, Balance(true, 1, 2)); }, false},
      {"error as text",
       [](const backend::Request& r) {
         return FakeTransport::CloudOk(r, json{{"error", "false"}, {"pay", 1}, {"free", 2}});
       },
       false},
      {"missing key",
       [](const backend::Request& r) {
         return FakeTransport::CloudOk(r, json{{"error", false}});
       },
       false},
      {"no answer",
       [](const backend::Request&) {
         return backend::Response::Error(backend::ErrorCode::kTransport, "no answer in time");
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTransport& fake = UseFake();
    auto* wallet = MakeWallet();
    fake.reply = [&](const backend::Request& r) {
      // The read that follows a failure is answered here for every case. Its 5 + 5 gives 10, which
      // can't be confused with the 1 + 2 in the spend replies.
      if (r.api == backend::api::kReadBalances) return Inventory(5, 5);
      return c.reply(r);
    };
    int ok = 0, failed = 0;
    std::string why;
    wallet->UseRuby(
        "Box", 1, [&] { ++ok; },
        [&](const std::string& w) {
          ++failed;
          why = w;
        });
    // Enough frames for the spend's reply and for the balance read that a failure sets off.
    eng::Engine::Get().RunFrames(4);
    EXPECT_EQ(ok, c.success ? 1 : 0);
    EXPECT_EQ(failed, c.success ? 0 : 1);
    if (!c.success) {
      // The caller gets the same word for each kind of failure. Even the transport's "no answer in
      // time" is not passed on.
      EXPECT_EQ(why, "error");
      EXPECT_EQ(wallet->GetRuby(), 10) << "the balances were read again";
    }
    // The wallet is removed, and a frame is run, before the next case makes its own, so that two
    // wallets don't exist side by side.
    eng::Destroy(wallet->gameObject());
    eng::Engine::Get().RunFrames(1);
  }
}

TEST_F(CurrencyManagerTest, AWalletDestroyedMidCallStillAnswersEveryCallerOnce) {
  FakeTransport& fake = UseFake();
  fake.hold = true;
  auto* wallet = MakeWallet();
  int failed = 0, ok = 0;
  // This spend is in flight when the wallet goes, while the one below is still queued. Both
  // callers must hear of a failure.
  wallet->UseRuby(
      "Box", 1, [&] { ++ok; }, [&](const std::string&) { ++failed; });
  wallet->UseRuby(
      "Box", 2, [&] { ++ok; }, [&](const std::string&) { ++failed; });
  eng::Destroy(wallet->gameObject());
  eng::Engine::Get().RunFrames(1);
  EXPECT_EQ(failed, 2);
  // The reply comes after the wallet is gone. It must not reach a caller that has already been
  // answered, so both counters stay as they were.
  fake.ReleaseOne(FakeTransport::CloudOk(fake.sent[0], Balance(false, 0, 0)));
  eng::Engine::Get().RunFrames(2);
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(ok, 0);
}

TEST_F(CurrencyManagerTest, LoadingPanelShowsUnderTheSceneUiWhileACallRuns) {
  FakeTransport& fake = UseFake();
  fake.hold = true;
  auto* wallet = MakeWallet();
  // The panel is looked up without running a frame, so it has to appear within this call.
  wallet->AddRuby("VideoComplete", 30);
  eng::GameObject* ui = eng::SceneManager::GetActiveScene()->FindRoot("UI");
  ASSERT_NE(ui, nullptr);
  eng::GameObject* panel = ui->Find("LodingPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeSelf());
  fake.ReleaseOne(FakeTransport::CloudOk(fake.sent[0], Balance(false, 0, 30)));
  eng::Engine::Get().RunFrames(2);
  // The panel is switched off but not destroyed, which is why the pointer found earlier can still
  // be used.
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace onlinetest
