// The sign-in road against the real backend service, in-process and over HTTP on 127.0.0.1: game-services
// identity, login, snapshot, balances, display name, "StartLoadData" with the server clock and the record
// copy rule, the deletion check, and the clock itself.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/platform/GameServices.h"
#include "online/AccountDelete.h"
#include "online/CurrencyManager.h"
#include "online/HttpBackendTransport.h"
#include "online/OnlineCoreLink.h"
#include "online/PlayFabManager.h"
#include "online/QK/PlayfabCloudScript.h"
#include "online/StartLoadReply.h"
#include "server/backend/Backend.h"
#include "server/backend/BackendHttpServer.h"
#include "server/backend/SqliteStorage.h"
#include "tests/online/OnlineFixture.h"

using nlohmann::json;

namespace onlinetest {
namespace {

// Runs the same sign-in scenarios over two transports, chosen by the test parameter: direct calls
// into a backend in this process, or HTTP to a backend served on a local port. The fixture builds
// the chosen road, and its helpers SignIn and Cloud turn callback-driven requests into blocking
// steps by running frames until an answer arrives. The tests then look at what the answers left in
// the manager's Progress snapshot, the wallet and the server clock. SignIn uses manager_, so a
// test must set that first.
enum class Road { InProcess, Http };

class SignInRoadTest : public OnlineTest, public ::testing::WithParamInterface<Road> {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    if (GetParam() == Road::InProcess) {
      UseInProcess();
      return;
    }
    backend::BackendConfig config;
    config.dataDir = TitleDataDir();
    config.log = [](const std::string&) {};
    // The service gets the real system clock, which is what lets a test compare the server time
    // with std::time.
    service_ =
        std::make_unique<backend::Backend>(std::make_shared<backend::SqliteStorage>((dataDir_ / "server.db").string()),
                                           std::make_shared<backend::SystemClock>(), config);
    server_ = std::make_unique<backend::BackendHttpServer>(*service_, backend::BackendHttpServer::Options{});
    ASSERT_TRUE(server_->Start()) << server_->error();
    // The address can be built only after Start, since the port is asked from the running server.
    BackendTransport::SetCurrent(
        std::make_unique<HttpBackendTransport>("http://127.0.0.1:" + std::to_string(server_->port())));
  }
  // The HTTP server refers to the service, so it is stopped and destroyed before the service is.
  // On the in-process road server_ is null, hence the check.
  void TearDown() override {
    OnlineTest::TearDown();
    if (server_) server_->Stop();
    server_.reset();
    service_.reset();
  }

  // Runs one cloud function through a one-shot caller and returns its outcome.
  struct Outcome {
    bool done = false;
    std::optional<FunctionCallResult> result;
    std::optional<BackendError> error;
  };
  Outcome Cloud(const std::string& fn, std::optional<std::string> arg1 = std::nullopt) {
    // The outcome is shared with the handler, so an answer that comes after RunUntil has given up
    // still writes to a live object.
    auto out = std::make_shared<Outcome>();
    auto* caller = PlayFabManager::Instance->GetCloudScriptObject();
    caller->del_CloudScript.Add([out](const FunctionCallResult* r, const BackendError* e) {
      out->done = true;
      // The handler receives pointers, so the values are copied out for use after the callback has
      // returned.
      if (r) out->result = *r;
      if (e) out->error = *e;
    });
    if (arg1)
      caller->RequestCloudScript(fn, *arg1, true);
    else
      caller->RequestCloudScript(fn, true);
    // EXPECT and not ASSERT, because a gtest ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(RunUntil([&] { return out->done; })) << fn;
    return *out;
  }

  // Authenticates with the game services first and waits for that to succeed, then starts the
  // manager's own login and waits for its answer. It can be called repeatedly in one test.
  void SignIn() {
    bool social = false;
    eng::GameServices::Get().Authenticate(false, [&](bool ok) { social = ok; });
    ASSERT_TRUE(RunUntil([&] { return social; }));
    bool done = false;
    manager_->del_SignIn.Add([&](const LoginResult* r, const BackendError* e) {
      done = true;
      EXPECT_NE(r, nullptr);
      if (e) ADD_FAILURE() << e->Report();
    });
    manager_->SignIn();
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // The handler refers to the local done. Left in place, it would write to a dead variable at
    // the next sign-in.
    manager_->del_SignIn.Clear();
  }

  std::unique_ptr<backend::Backend> service_;
  std::unique_ptr<backend::BackendHttpServer> server_;
  // Set by each test body rather than by SetUp, and used by SignIn.
  PlayFabManager* manager_ = nullptr;
};

TEST_P(SignInRoadTest, NewPlayerSignsInNamesHimselfAndLoadsTheServerClockAndRecord) {
  manager_ = PlayFabManager::GetOrCreate();
  auto* wallet = eng::GameObject::Create("Wallet")->AddComponent<CurrencyManager>();
  eng::Engine::Get().RunFrames(1);

  SignIn();
  EXPECT_TRUE(manager_->isLogin());
  EXPECT_FALSE(manager_->Progress.PlayfabId.empty());
  EXPECT_FALSE(manager_->Progress.DisplayName.has_value()) << "a new account has no name yet";
  EXPECT_EQ(manager_->Progress.U_ReadOnlyData.count("isNewDay"), 1u);
  EXPECT_EQ(manager_->Progress.TitleData.count("Shop_Prob"), 1u);
  // The pack table is read at sign-in and served by key.
  ASSERT_NE(manager_->GetShopProb(1), nullptr);
  EXPECT_EQ(manager_->GetShopProb(1)->Name, "BronzePack");
  EXPECT_EQ(manager_->GetComponent<OpenRandomBox>()->listRandomProb.size(), 54u);
  // The login callback does not mean the balances are there; they come with a later answer, so the
  // wallet is polled until it holds two currencies.
  ASSERT_TRUE(RunUntil([&] { return wallet->currency().size() == 2; })) << "the balances load after the login";
  EXPECT_EQ(wallet->GetRuby(), 0);

  // The nickname step.
  bool named = false;
  manager_->del_UpdateDisplayName.Add([&](const DisplayNameResult* r, const BackendError* e) {
    named = true;
    EXPECT_NE(r, nullptr);
    EXPECT_EQ(e, nullptr);
  });
  manager_->UpdateDisplayName("Tester1");
  ASSERT_TRUE(RunUntil([&] { return named; }));

  // "StartLoadData" on a new account: the clock is fixed, no record to copy.
  int copies = 0;
  double localMs = 1000;
  auto& link = OnlineCoreLink::Get();
  // Reads localMs at the time of the call, so the loop below can change the local playing time
  // between loads.
  link.totalMilliseconds = [&] { return localMs; };
  link.loadServerData = [&](const std::string& text) {
    ++copies;
    EXPECT_NE(text.find("TotalMilliseconds"), std::string::npos);
  };
  Outcome first = Cloud(PlayFabManager::FUNC_START_LOAD);
  ASSERT_TRUE(first.result) << (first.error ? first.error->Report() : "");
  EXPECT_EQ(StartLoadReply::Apply(&*first.result, nullptr), StartLoadReply::Outcome::Loaded);
  EXPECT_EQ(copies, 0);
  int64_t now = std::time(nullptr);
  // Five seconds of slack cover the time between the server's answer and the local reading.
  EXPECT_NEAR(manager_->UnixTimeStamp(), now, 5) << "the server clock follows \"timeSecond\"";

  // The record the server keeps comes back only when it has more playing time than the local one.
  Outcome saved = Cloud(PlayFabManager::FUNC_SAVE_TO_USER_INTERNAL, R"({"TotalMilliseconds": 5000, "ClearLevel": 3})");
  ASSERT_TRUE(saved.result);
  // The server now holds 5000. Local times of 9000 and 5000 copy nothing, so a tie keeps the local
  // record; only 1000 is less than 5000 and brings one copy.
  for (double local : {9000.0, 5000.0, 1000.0}) {
    SCOPED_TRACE(local);
    localMs = local;
    // copies keeps counting through the loop, so each pass compares against its own starting
    // value.
    int before = copies;
    Outcome again = Cloud(PlayFabManager::FUNC_START_LOAD);
    ASSERT_TRUE(again.result);
    EXPECT_EQ(StartLoadReply::Apply(&*again.result, nullptr), StartLoadReply::Outcome::Loaded);
    EXPECT_EQ(copies - before, local < 5000 ? 1 : 0);
  }

  // Nothing is pending deletion for a fresh account.
  bool checked = false;
  AccountDelete::JoinToCheck([&](const JoinToCheckModel* m) {
    checked = true;
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->error);
    EXPECT_FALSE(m->isDelete);
  });
  ASSERT_TRUE(RunUntil([&] { return checked; }));
}

TEST_P(SignInRoadTest, TheLoginBringsBackWhatItsInfoRequestAsksFor) {
  manager_ = PlayFabManager::GetOrCreate();
  eng::Engine::Get().RunFrames(1);
  // As the game asks: the read-only keys it reads, the title data, the account's name.
  const LoginInfoRequest& asked = manager_->InfoRequestParams;
  EXPECT_TRUE(asked.readOnlyData && asked.titleData && asked.accountInfo);
  SignIn();
  EXPECT_EQ(manager_->Progress.U_ReadOnlyData.count("isNewDay"), 1u);
  EXPECT_EQ(manager_->Progress.TitleData.count("Shop_Prob"), 1u);
  bool named = false;
  manager_->del_UpdateDisplayName.Add([&](const DisplayNameResult*, const BackendError*) { named = true; });
  manager_->UpdateDisplayName("Asker1");
  ASSERT_TRUE(RunUntil([&] { return named; }));

  // A login that asks for nothing of the profile leaves the snapshot as it was.
  manager_->Progress.U_ReadOnlyData = {{"isNewDay", "kept"}};
  manager_->Progress.TitleData = {{"Kept", "1"}};
  manager_->Progress.DisplayName.reset();
  // A default LoginInfoRequest asks for no part of the profile; the flags are read at the next
  // SignIn.
  manager_->InfoRequestParams = LoginInfoRequest{};
  SignIn();
  EXPECT_EQ(manager_->Progress.U_ReadOnlyData.at("isNewDay"), "kept");
  EXPECT_EQ(manager_->Progress.TitleData.count("Kept"), 1u);
  EXPECT_FALSE(manager_->Progress.DisplayName.has_value());

  // Only the account's info: the name arrives, the rest stays.
  manager_->InfoRequestParams.accountInfo = true;
  SignIn();
  // The name was reset above, so "Asker1" can only have come from this login.
  EXPECT_EQ(manager_->Progress.DisplayName.value_or(""), "Asker1");
  EXPECT_EQ(manager_->Progress.TitleData.count("Kept"), 1u);
}

TEST_P(SignInRoadTest, RefusedSpendReachesTheCallerAsAFailureAndCreditsArrive) {
  manager_ = PlayFabManager::GetOrCreate();
  auto* wallet = eng::GameObject::Create("Wallet")->AddComponent<CurrencyManager>();
  eng::Engine::Get().RunFrames(1);
  SignIn();
  ASSERT_TRUE(RunUntil([&] { return wallet->currency().size() == 2; }));

  // The three requests are issued without waiting in between. The spend of 10 succeeds only if the
  // credit of 30 is applied before it, as the balance starts at 0.
  wallet->AddRuby("VideoComplete", 30);
  int ok = 0, failed = 0;
  wallet->UseRuby(
      "Box", 1000, [&] { ++ok; }, [&](const std::string&) { ++failed; });
  wallet->UseRuby(
      "Box", 10, [&] { ++ok; }, [&](const std::string&) { ++failed; });
  // The counters cover the two spends; the busy check also waits for work the wallet still has
  // under way.
  ASSERT_TRUE(RunUntil([&] { return ok + failed == 2 && !wallet->busy(); }));
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(failed, 1);
  // 30 credited, 1000 refused and 10 spent leave 20. The balance is polled because it may settle
  // after the callbacks.
  ASSERT_TRUE(RunUntil([&] { return wallet->GetRuby() == 20; }));
}

// The lambda gives each road a readable suffix in the test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Roads, SignInRoadTest, ::testing::Values(Road::InProcess, Road::Http),
                         [](const auto& info) { return info.param == Road::InProcess ? "InProcess" : "Http"; });

}  // namespace
}  // namespace onlinetest
