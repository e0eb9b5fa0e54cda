// The reward server's claim (its endpoint in td-server and the owed record the game's credit collects) and the
// other logins: by device id, by a game-services code, and the linking of such a code.
#include <httplib.h>

#include "server/backend/BackendHttpServer.h"
#include "server/backend/Secrets.h"
#include "tests/server/BackendRoads.h"

namespace backend_test {
namespace {

// Checks how rewards are claimed and paid, and how logins by device and by game-services code find
// their account. Each test has a fresh database and a clock that stays at this start time, and
// calls the Backend through a Road, apart from the claim itself, which is made on the service or
// over HTTP. A payment takes three steps in order: an account binds a device, a claim for that
// device records what is owed, and the game's credit call collects it.
constexpr int64_t kStart = 1773136800;

// The service is reached in two ways: road() takes the requests a game would send, and service_ is
// called directly for claims and for the campaign's data.
class RewardAndLogin : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory is named after the running test, which keeps the tests of this fixture apart.
    dir_ = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    db_ = (dir_ / "backend.db").string();
    clock_ = std::make_shared<backend::ManualClock>(kStart);
    service_ = std::make_shared<backend::Backend>(std::make_shared<backend::SqliteStorage>(db_), clock_, TestConfig());
    road_ = std::make_unique<InProcessRoad>(service_, db_);
  }
  void TearDown() override {
    // The road shares ownership of the service, so both must be let go before the database's
    // directory is removed.
    road_.reset();
    service_.reset();
    std::filesystem::remove_all(dir_);
  }
  Road& road() { return *road_; }
  void Bind(const Session& s, const std::string& device) {
    Response r = road().Call(Request{backend::api::kBindDevice, s.ticket, "", {{"device", device}}});
    ASSERT_TRUE(r.ok()) << r.body.dump();
  }
  // The amount travels as text, as the cloud call's first argument. A refusal comes back as error
  // set to true in the answer, so callers look at that field.
  json Credit(const Session& s, int amount) {
    return Cloud(road(), s, "Add_Ruby", json::array({std::to_string(amount), "Reward_UUID"}));
  }
  // The ticket stays empty because a login has no session yet; it is what creates one.
  Response Login(const char* api, const json& body) { return road().Call(Request{api, "", "", body}); }

  std::filesystem::path dir_;
  std::string db_;
  std::shared_ptr<backend::ManualClock> clock_;
  std::shared_ptr<backend::Backend> service_;
  std::unique_ptr<InProcessRoad> road_;
};

TEST_F(RewardAndLogin, ACampaignPaysOncePerAccountAndDeviceAndOnlyAgainstItsRecord) {
  ASSERT_TRUE(service_->rewardCampaign());
  // Game and amount are read from the campaign the service has loaded, so the test holds for other
  // title data too.
  const std::string game = service_->rewardCampaign()->gameId;
  const int64_t rubies = service_->rewardCampaign()->rubies;
  Session a = NewSession(road(), "reward-a");
  Session b = NewSession(road(), "reward-b");
  EXPECT_EQ(service_->ClaimReward("a1b2c3d4e5f6", game), -1) << "a device no account has bound";
  EXPECT_EQ(Credit(a, static_cast<int>(rubies))["error"], true) << "nothing is owed before a claim";
  Bind(a, "a1b2c3d4e5f6");
  // A claim for the wrong game must not use up the right one: the next line still pays.
  EXPECT_EQ(service_->ClaimReward("a1b2c3d4e5f6", "another-game"), -1);
  EXPECT_EQ(service_->ClaimReward("a1b2c3d4e5f6", game), rubies);
  EXPECT_EQ(service_->ClaimReward("a1b2c3d4e5f6", game), -1) << "the second claim";
  // Asks for one ruby more than is owed. The call succeeds but pays only the debt: with 100 owed,
  // asking for 101 would leave 100 in the wallet. It also settles the debt, so the next credit
  // fails.
  EXPECT_EQ(Credit(a, static_cast<int>(rubies) + 1)["error"], false) << "paid up to what is owed";
  EXPECT_EQ(Wallet(road(), a)["FR"], rubies);
  EXPECT_EQ(Credit(a, static_cast<int>(rubies))["error"], true) << "once";
  // The same account on another device, and another account on the claimed device, get nothing.
  Bind(a, "0000aaaa1111");
  EXPECT_EQ(service_->ClaimReward("0000aaaa1111", game), -1);
  // Binding the claimed device to b works, but the claim stays spent. When b then claims on a
  // fresh device it is paid, which shows that the device was the obstacle and not the account.
  Bind(b, "a1b2c3d4e5f6");
  EXPECT_EQ(service_->ClaimReward("a1b2c3d4e5f6", game), -1);
  Bind(b, "bbbb2222cccc");
  EXPECT_EQ(service_->ClaimReward("bbbb2222cccc", game), rubies);
  // Malformed ids get the same -1 as an unknown device, not an exception.
  for (const char* bad : {"", "a b", "../etc", "x'; DROP TABLE players; --"})
    EXPECT_EQ(service_->ClaimReward(bad, game), -1) << bad;
  EXPECT_FALSE(road().Call(Request{backend::api::kBindDevice, "", "", {{"device", "a1b2c3d4e5f6"}}}).ok())
      << "binding needs a session";
}

TEST_F(RewardAndLogin, TheRewardEndpointAnswersAFormWithANumber) {
  backend::BackendHttpServer::Options o;
  o.threads = 2;
  backend::BackendHttpServer http(*service_, o);
  ASSERT_TRUE(http.Start()) << http.error();
  httplib::Client client("127.0.0.1", http.port());
  // A server that never answers then fails the test after five seconds instead of holding it up.
  client.set_read_timeout(5, 0);
  Session a = NewSession(road(), "reward-http");
  Bind(a, "c0ffee123456");
  const std::string game = service_->rewardCampaign()->gameId;
  // The rows run in order and depend on it: the first makes the claim, and the second repeats it
  // on the other path with the fields swapped, so it must get -1. A request that is refused with
  // 400 or 415 still carries -1 as its body, so a caller that reads only the number sees no
  // reward.
  const struct {
    const char* what;
    std::string path, body, type;
    int status;
    std::string answer;
  } cases[] = {
      {"the claim", "/GameReward.aspx", "idx=c0ffee123456&gameid=" + game, "application/x-www-form-urlencoded", 200,
       std::to_string(service_->rewardCampaign()->rubies)},
      {"claimed", "/reward/GameReward.aspx", "gameid=" + game + "&idx=c0ffee123456",
       "application/x-www-form-urlencoded", 200, "-1"},
      {"unknown device", "/GameReward.aspx", "idx=ffffffffffff&gameid=" + game, "application/x-www-form-urlencoded",
       200, "-1"},
      {"no idx", "/GameReward.aspx", "gameid=" + game, "application/x-www-form-urlencoded", 400, "-1"},
      {"a bad escape", "/GameReward.aspx", "idx=%zz&gameid=1", "application/x-www-form-urlencoded", 400, "-1"},
      {"not a form", "/GameReward.aspx", "{\"idx\": \"c0ffee123456\"}", "application/json", 415, "-1"},
  };
  for (const auto& c : cases) {
    auto res = client.Post(c.path, c.body, c.type);
    ASSERT_TRUE(res) << c.what;
    EXPECT_EQ(res->status, c.status) << c.what;
    EXPECT_EQ(res->body, c.answer) << c.what;
  }
  auto get = client.Get("/GameReward.aspx");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 405);
  // A server for the reward alone refuses the game's own calls.
  backend::BackendHttpServer::Options ro;
  ro.threads = 1;
  ro.rewardOnly = true;
  // A second server over the same service, on a port of its own, so only the option can explain
  // the different answer.
  backend::BackendHttpServer rewardOnly(*service_, ro);
  ASSERT_TRUE(rewardOnly.Start());
  httplib::Client other("127.0.0.1", rewardOnly.port());
  auto api = other.Post("/api/SignIn", "{}", "application/json");
  ASSERT_TRUE(api);
  EXPECT_EQ(api->status, 404);
}

TEST_F(RewardAndLogin, DeviceAndGameServicesLoginsKeepTheSessionRules) {
  const std::string device = "device-0123456789abcdef";
  Response first = Login(backend::api::kSignInWithDevice, {{"device", device}});
  ASSERT_TRUE(first.ok()) << first.body.dump();
  EXPECT_EQ(first.body["created"], true);
  // With create off, the login can succeed only by finding the account made above.
  Response again = Login(backend::api::kSignInWithDevice, {{"device", device}, {"create", false}});
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.body["playerId"], first.body["playerId"]);
  EXPECT_EQ(again.body["created"], false);
  EXPECT_EQ(Login(backend::api::kSignInWithDevice, {{"device", "short"}}).code(), backend::ErrorCode::kInvalidRequest);
  EXPECT_EQ(Login(backend::api::kSignInWithDevice, {{"device", "unknown-device-0123456789"}, {"create", false}}).code(),
            backend::ErrorCode::kAccountNotFound);
  // The session works like the custom-id login's.
  Session dev;
  dev.ticket = again.body["ticket"].get<std::string>();
  EXPECT_EQ(Cloud(road(), dev, "GetMultiPlayCheck")["error"], false);

  // A game-services code linked to a secret-bound account signs in to it; another account may take it only
  // when it forces the link.
  Session owner = NewSession(road(), "linker");
  const std::string code = "server-auth-code-0123456789";
  // Links the same code for whichever session is given, so the calls below differ only in who asks
  // and whether the link is forced.
  auto link = [&](const Session& s, bool force) {
    return road().Call(Request{backend::api::kLinkPlatform, s.ticket, "", {{"authCode", code}, {"forceLink", force}}});
  };
  ASSERT_TRUE(link(owner, false).ok());
  Response byCode = Login(backend::api::kSignInWithPlatform, {{"authCode", code}, {"create", false}});
  ASSERT_TRUE(byCode.ok());
  EXPECT_EQ(byCode.body["playerId"], owner.playerId);
  // The refusal leaves the code with its owner. Only the forced link moves it, after which the
  // same code opens the device's account.
  EXPECT_EQ(link(dev, false).code(), backend::ErrorCode::kConflict);
  ASSERT_TRUE(link(dev, true).ok());
  EXPECT_EQ(Login(backend::api::kSignInWithPlatform, {{"authCode", code}}).body["playerId"], first.body["playerId"]);

  // A device id never opens an account that a secret guards, even when a binding leads there.
  {
    // Opens the database file a second time, beside the running service, to plant a binding
    // directly. The device id is stored as a digest, so the planted key must be built the same way
    // for the login to find it.
    backend::SqliteStorage storage(db_);
    storage.Transact([&](backend::StorageTx& tx) {
      auto p = tx.FindPlayerByPlayerId(owner.playerId);
      ASSERT_TRUE(p);
      tx.PutBinding("login:device", backend::Digest("device-of-the-owner-0123"), p->id, kStart);
    });
  }
  // Create is not switched off here, so a device id without a binding would get a new account, as
  // the first login above did. The error therefore shows that the binding was found and the secret
  // still stood in the way.
  EXPECT_EQ(Login(backend::api::kSignInWithDevice, {{"device", "device-of-the-owner-0123"}}).code(),
            backend::ErrorCode::kWrongSecret);
}

}  // namespace
}  // namespace backend_test
