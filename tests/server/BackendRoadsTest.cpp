// One table of cases, run against td-server over HTTP and against the in-process service.
#include <thread>

#include "tests/server/BackendRoads.h"

namespace backend_test {
namespace {

// Each BackendRoadsTest case runs once per parameter, and road() turns "InProcess" or "Http" into
// the matching Road, so both must meet the same expectations. The two services are started once
// per suite and shared by its tests, each on its own database file. Tests stay apart by signing in
// with unique account ids through NewSession, not by resetting data. Refusals come in two forms:
// an error code on the Response when the call itself fails, and "error": true inside the result
// when a cloud function ran and said no. BackendHttpBadInputTest inherits the setup but speaks to
// td-server only.
class BackendRoadsTest : public ::testing::TestWithParam<std::string> {
 protected:
  // GoogleTest calls this for each suite, so the derived BackendHttpBadInputTest gets a new
  // directory, service and server process of its own.
  static void SetUpTestSuite() {
    dir_ = new std::filesystem::path(FreshDir("roads"));
    auto inDb = (*dir_ / "inprocess.db").string();
    auto storage = std::make_shared<backend::SqliteStorage>(inDb);
    auto service = std::make_shared<backend::Backend>(storage, std::make_shared<backend::SystemClock>(), TestConfig());
    inProcess_ = new InProcessRoad(service, inDb);

    auto httpDb = (*dir_ / "server.db").string();
    server_ = new ServerProcess();
    // The key equals the one in TestConfig(), so both roads accept the same operator. A failed
    // start leaves http_ null, which the teardown tolerates.
    ASSERT_TRUE(server_->Start(TD_SERVER_PATH, {"--db", httpDb, "--title-data", TitleDataDir().string()},
                               {std::string("TD_BACKEND_ADMIN_KEY=") + kAdminKey}))
        << "td-server did not start";
    http_ = new HttpRoad(server_->url(), httpDb);
  }
  static void TearDownTestSuite() {
    // The client goes before the server, so its connection is gone when the server is told to
    // stop. The pointers return to null because the next suite fills them again.
    delete http_;
    http_ = nullptr;
    if (server_) {
      EXPECT_EQ(server_->Stop(), 0) << "td-server did not stop cleanly";
    }
    delete server_;
    server_ = nullptr;
    delete inProcess_;
    inProcess_ = nullptr;
    // Both services are gone by now, so no database in the directory is still in use.
    std::filesystem::remove_all(*dir_);
    delete dir_;
    dir_ = nullptr;
  }

  // The cast gives both branches the common type Road&. Any parameter other than "Http" selects
  // the in-process service.
  Road& road() { return GetParam() == "Http" ? static_cast<Road&>(*http_) : *inProcess_; }

  static std::filesystem::path* dir_;
  static InProcessRoad* inProcess_;
  static ServerProcess* server_;
  static HttpRoad* http_;
};

std::filesystem::path* BackendRoadsTest::dir_ = nullptr;
InProcessRoad* BackendRoadsTest::inProcess_ = nullptr;
ServerProcess* BackendRoadsTest::server_ = nullptr;
HttpRoad* BackendRoadsTest::http_ = nullptr;

TEST_P(BackendRoadsTest, LoginMakesAnAccountThenFindsIt) {
  Session s = NewSession(road(), "make");
  EXPECT_TRUE(s.login.body["created"].get<bool>());
  EXPECT_FALSE(s.playerId.empty());
  // This sign-in sent no "info", and the profile then holds the display name and the game data
  // without being asked.
  const json& info = s.login.body["profile"];
  EXPECT_TRUE(info["displayName"].is_null());
  EXPECT_TRUE(info["gameData"].contains("Shop_Prob"));
  EXPECT_TRUE(info["gameData"].contains("DailyQuest"));
  EXPECT_TRUE(info["gameData"].contains("AttendanceStep"));

  Response again = LoginCall(road(), s.customId, s.secret);
  ASSERT_TRUE(again.ok()) << again.body.dump();
  EXPECT_FALSE(again.body["created"].get<bool>());
  EXPECT_EQ(again.body["playerId"], s.playerId);
  // A ticket belongs to one sign-in, not to the account, so signing in again must give another.
  EXPECT_NE(again.body["ticket"], s.ticket);
}

TEST_P(BackendRoadsTest, LoginSendsBackOnlyTheProfilePartsItAsksFor) {
  Session s = NewSession(road(), "parts");
  // `info` is passed on unchanged, so the same helper serves the malformed values below. There is
  // no "create" flag, as the account already exists.
  auto login = [&](const json& info) {
    return road().Call(
        Request{backend::api::kSignIn, "", "", json{{"account", s.customId}, {"secret", s.secret}, {"info", info}}});
  };
  // The flags choose whole groups and the key lists narrow them. "NoSuchKey" is left out of the
  // answer without an error, which is why gameData has exactly one entry.
  Response some = login(json{{"readOnlyData", true},
                             {"readOnlyKeys", {"isNewDay", "AttendanceStep"}},
                             {"titleData", true},
                             {"titleKeys", {"Shop_Prob", "NoSuchKey"}},
                             {"accountInfo", true}});
  ASSERT_TRUE(some.ok()) << some.body.dump();
  const json& p = some.body["profile"];
  EXPECT_TRUE(p["playerData"].contains("isNewDay"));
  EXPECT_FALSE(p["playerData"].contains("isForLogin")) << "a key not asked for";
  EXPECT_EQ(p["gameData"].size(), 1u);
  EXPECT_TRUE(p["gameData"].contains("Shop_Prob"));
  EXPECT_TRUE(p.contains("displayName"));

  Response none = login(json{{"readOnlyData", false}, {"accountInfo", false}});
  ASSERT_TRUE(none.ok()) << none.body.dump();
  EXPECT_EQ(none.body["profile"], json::object()) << "nothing asked, nothing sent";
  EXPECT_FALSE(none.body["ticket"].get<std::string>().empty()) << "the session is still made";

  struct Bad {
    const char* what;
    json info;
  } bad[] = {{"not an object", json::array()},
             {"a flag that is no boolean", json{{"titleData", "yes"}}},
             {"a key list that is no list", json{{"titleKeys", "Shop_Prob"}}},
             {"a key that is no text", json{{"readOnlyKeys", {1}}}},
             {"an empty key", json{{"readOnlyKeys", {""}}}},
             {"too many keys", json{{"titleKeys", json(std::vector<std::string>(65, "k"))}}}};
  for (const auto& b : bad) {
    Response r = login(b.info);
    EXPECT_EQ(r.code(), ErrorCode::kInvalidRequest) << b.what;
    // A bad "info" refuses the whole sign-in, so a client never gets a session together with an
    // error about its request.
    EXPECT_FALSE(r.body.contains("ticket")) << b.what;
  }
}

TEST_P(BackendRoadsTest, LoginWithAWrongSecretIsRefused) {
  Session s = NewSession(road(), "secret");
  Response wrong = LoginCall(road(), s.customId, "not-the-secret-0123456789");
  EXPECT_EQ(wrong.code(), ErrorCode::kWrongSecret);
  EXPECT_FALSE(wrong.body.contains("ticket"));
  // The failed attempt must not lock the account or change its secret.
  EXPECT_TRUE(LoginCall(road(), s.customId, s.secret).ok());
  // Without account creation an unknown id is not made.
  EXPECT_EQ(LoginCall(road(), UniqueId("nobody"), s.secret, false).code(), ErrorCode::kAccountNotFound);
}

TEST_P(BackendRoadsTest, CallsWithoutOrWithAForgedTicketAreRefused) {
  Session s = NewSession(road(), "ticket");
  std::string forged = s.ticket;
  // Changing one character to a different one keeps the length and the rest of the ticket, so only
  // a real comparison can tell it from the valid one.
  forged[0] = forged[0] == 'a' ? 'b' : 'a';
  for (const std::string& ticket : {std::string(), forged, std::string("x")}) {
    Response inv = road().Call(Request{backend::api::kReadBalances, ticket, "", json::object()});
    EXPECT_EQ(inv.code(), ErrorCode::kNotAuthenticated) << inv.body.dump();
    // With a valid ticket this same call pays 30 rubies, so the ticket is the only ground for
    // refusal.
    Response cloud = CloudCall(road(), ticket, "Add_Ruby", json::array({"30", "VideoComplete"}));
    EXPECT_EQ(cloud.code(), ErrorCode::kNotAuthenticated) << cloud.body.dump();
  }
  EXPECT_EQ(Wallet(road(), s)["FR"], 0);  // nothing reached the account
}

TEST_P(BackendRoadsTest, UseRubyOverTheBalanceIsRefusedAndChangesNothing) {
  Session s = NewSession(road(), "spend");
  ASSERT_TRUE(Grant(road(), s, "pqm_ruby_3000", UniqueId("tx")).ok());
  ASSERT_EQ(Cloud(road(), s, "Add_Ruby", json::array({"30", "VideoComplete"}))["error"], false);

  // The product gave 300 paid rubies and the video 30 free ones, so 331 is one more than the 330
  // available. The refusal still reports both balances.
  json refused = Cloud(road(), s, "Use_Ruby", json::array({"331", "BattleBox"}));
  EXPECT_EQ(refused, (json{{"error", true}, {"pay", 300}, {"free", 30}}));
  EXPECT_EQ(Wallet(road(), s), (json{{"RB", 300}, {"FR", 30}}));

  // Free rubies go first, then paid ones.
  EXPECT_EQ(Cloud(road(), s, "Use_Ruby", json::array({"40", "BattleBox"})),
            (json{{"error", false}, {"pay", 290}, {"free", 0}}));
  // Amounts that are not a positive whole number never reach the wallet.
  for (const json& bad : {json::array({"0", "BattleBox"}), json::array({"-5", "BattleBox"}),
                          json::array({"1.5", "BattleBox"}), json::array({"10"}), json("10")}) {
    // Besides zero, negative and fractional amounts, the list has a call without a reason and one
    // whose argument is no list at all.
    EXPECT_EQ(Cloud(road(), s, "Use_Ruby", bad)["error"], true) << bad.dump();
  }
  // The payment of 40 took all 30 free rubies and 10 paid ones, 300 - 10 = 290, and the five bad
  // calls took nothing.
  EXPECT_EQ(Wallet(road(), s), (json{{"RB", 290}, {"FR", 0}}));
}

TEST_P(BackendRoadsTest, AddRubyRefusesUnknownReasonsAndAmountsOverTheirLimits) {
  Session s = NewSession(road(), "credit");
  struct Case {
    const char* amount;
    const char* reason;
    bool paid;
  };
  // The order matters: the second "RankQuest3" is refused only because the first was paid. The
  // free balance goes 30, 30, 30, then 130 up to the ninth case, and ends at 160.
  const Case cases[] = {
      {"30", "VideoComplete", true},  {"31", "VideoComplete", false},  // over the per-call cap
      {"100", "NoSuchReason", false}, {"100", "RankQuest3", true},     // a tier reward, once
      {"100", "RankQuest3", false},   {"200", "MailOpen", false},      // no mail was taken
      {"50", "StepReward", false},    {"100000", "Freepack", false},   // nothing claimed; over the cap
      {"25", "RankQuest", false},     {"30", "RankQuest", true},       // only amounts quests pay
  };
  int64_t expected = 0;
  for (const Case& c : cases) {
    json r = Cloud(road(), s, "Add_Ruby", json::array({c.amount, c.reason}));
    if (c.paid) expected += std::stoll(c.amount);
    EXPECT_EQ(r["error"], !c.paid) << c.reason << " " << c.amount;
    EXPECT_EQ(r["free"], expected) << c.reason << " " << c.amount;
    EXPECT_EQ(r["pay"], 0);
  }
  // The daily cap: 600 video rubies a day, 30 at a time; 30 are already in.
  int paid = 0;
  for (int i = 0; i < 25; ++i)
    paid += Cloud(road(), s, "Add_Ruby", json::array({"30", "VideoComplete"}))["error"] == false;
  // 600 a day less the 30 paid in the table leaves 570, which is 19 payments of 30. The other 6 of
  // the 25 tries are refused.
  EXPECT_EQ(paid, 19);
}

TEST_P(BackendRoadsTest, SavedRecordComesBackFromStartLoadData) {
  Session s = NewSession(road(), "save");
  json first = Cloud(road(), s, "StartLoadData");
  EXPECT_EQ(first["error"], false);
  // An account that never saved gets an empty string, not an error.
  EXPECT_EQ(first["loadData"], "");
  EXPECT_TRUE(first["timeSecond"].is_number_integer());

  // The escaped quote checks that the record, itself JSON carried as a string inside JSON, comes
  // back byte for byte.
  const std::string record = R"({"Gold":1234,"TotalMilliseconds":5000.5,"Name":"q\"uote"})";
  EXPECT_EQ(Cloud(road(), s, "SaveToUserInternal", json{{"arg1", record}})["error"], false);
  EXPECT_EQ(Cloud(road(), s, "StartLoadData")["loadData"], record);

  // An older record arriving late does not overwrite the newer one; bad records are refused.
  EXPECT_EQ(Cloud(road(), s, "SaveToUserInternal", json{{"arg1", R"({"TotalMilliseconds":10})"}})["error"], true);
  EXPECT_EQ(Cloud(road(), s, "SaveToUserInternal", json{{"arg1", "not json"}})["error"], true);
  EXPECT_EQ(Cloud(road(), s, "SaveToUserInternal", json::object())["error"], true);
  // The three refused saves, one older with 10 against 5000.5, one not JSON and one without
  // "arg1", leave the stored record as it was.
  EXPECT_EQ(Cloud(road(), s, "StartLoadData")["loadData"], record);
}

TEST_P(BackendRoadsTest, FirstLoginOfANewUtcDaySetsIsNewDay) {
  Session s = NewSession(road(), "day");
  // The flag is text, "1" or "0". A missing key reads as "?", which matches neither.
  auto isNewDay = [](const Response& r) { return r.body["profile"]["playerData"].value("isNewDay", std::string("?")); };
  EXPECT_EQ(isNewDay(s.login), "1");  // a new account's first login opens its first day
  Response same = LoginCall(road(), s.customId, s.secret);
  EXPECT_EQ(isNewDay(same), "0");
  EXPECT_TRUE(same.body["profile"]["playerData"].contains("isForLogin"));

  // Both services run on the real clock, so the stored day is moved back instead. dbPath() names
  // the file of the road under test, which for td-server belongs to another process.
  ExecSql(road().dbPath(), "UPDATE players SET last_login_day = last_login_day - 1 WHERE custom_id = ?1", s.customId);
  EXPECT_EQ(isNewDay(LoginCall(road(), s.customId, s.secret)), "1");
  // The sign-in just before used up the new day, so the next one reads "0" again.
  EXPECT_EQ(isNewDay(LoginCall(road(), s.customId, s.secret)), "0");
}

TEST_P(BackendRoadsTest, DeletionRequestLookupAndCancel) {
  Session s = NewSession(road(), "delete");
  json none = Cloud(road(), s, "joinToCheckDeletePlayerAccount");
  EXPECT_EQ(none, (json{{"error", false}, {"isDelete", false}, {"remainingTime", 0}}));

  EXPECT_EQ(Cloud(road(), s, "registDeletePlayerAccount"), (json{{"error", false}}));
  json pending = Cloud(road(), s, "joinToCheckDeletePlayerAccount");
  EXPECT_EQ(pending["isDelete"], true);
  // A request leaves 7 days, 7 * 86400 = 604800 seconds. The tolerance of 5 covers the time
  // between the two calls.
  EXPECT_NEAR(pending["remainingTime"].get<double>(), 7 * 86400, 5);

  EXPECT_EQ(Cloud(road(), s, "cancelDeletePlayerAccount"), (json{{"error", false}}));
  EXPECT_EQ(Cloud(road(), s, "joinToCheckDeletePlayerAccount")["isDelete"], false);
}

TEST_P(BackendRoadsTest, TwoClientsSpendingAtOnceNeverGoBelowZero) {
  Session s = NewSession(road(), "race");
  ASSERT_TRUE(Grant(road(), s, "pqm_ruby_10000", UniqueId("tx")).ok());  // 1200 paid rubies
  // Each thread gets a Road of its own: over HTTP that is a separate client, in-process a second
  // wrapper around the same Backend, so the spending meets inside the service either way.
  std::unique_ptr<Road> second = road().Another();
  Response login2 = LoginCall(*second, s.customId, s.secret);
  ASSERT_TRUE(login2.ok());
  Session s2 = s;
  s2.ticket = login2.body["ticket"].get<std::string>();

  std::atomic<int> spent{0};
  std::atomic<bool> negative{false};
  auto spender = [&](Road& r, const Session& who) {
    for (int i = 0; i < 120; ++i) {
      // 7 does not divide 1200, so a remainder must be left. The 2 * 120 tries ask for 1680 rubies
      // in all, enough to run the balance dry.
      Response res = CloudCall(r, who.ticket, "Use_Ruby", json::array({"7", "BattleBox"}));
      // A call that failed outright has no function result to read and does not count as spent.
      if (!res.ok()) continue;
      const json& f = res.body["result"];
      if (f["pay"].get<int64_t>() < 0 || f["free"].get<int64_t>() < 0) negative = true;
      if (f["error"] == false) ++spent;
    }
  };
  std::thread a(spender, std::ref(road()), std::cref(s));
  std::thread b(spender, std::ref(*second), std::cref(s2));
  a.join();
  b.join();
  EXPECT_FALSE(negative);
  // 1200 / 7 is 171 payments, more than the 120 tries of one client, so both tickets must keep
  // working side by side. They take 1197 rubies and leave 3.
  EXPECT_EQ(spent.load(), 1200 / 7);
  EXPECT_EQ(Wallet(road(), s), (json{{"RB", 1200 - 7 * (1200 / 7)}, {"FR", 0}}));
}

TEST_P(BackendRoadsTest, UnknownFunctionAndApiGetAClearError) {
  Session s = NewSession(road(), "unknown");
  Response fn = CloudCall(road(), s.ticket, "NoSuchFunction", json());
  EXPECT_EQ(fn.code(), ErrorCode::kFunctionNotFound);
  EXPECT_FALSE(fn.message().empty());
  Response api = road().Call(Request{"NoSuchCall", s.ticket, "", json::object()});
  // An unknown call name, an unknown function inside a valid call and a missing function name each
  // have their own code, so a client can tell them apart.
  EXPECT_EQ(api.code(), ErrorCode::kUnknownCall);
  Response noName = road().Call(Request{backend::api::kCallFunction, s.ticket, "", json::object()});
  EXPECT_EQ(noName.code(), ErrorCode::kInvalidRequest);
  EXPECT_EQ(Cloud(road(), s, "GetMultiPlayCheck"), (json{{"error", false}, {"isOpen", true}}));
}

// The parameter becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Roads, BackendRoadsTest, ::testing::Values("InProcess", "Http"),
                         [](const auto& info) { return info.param; });

// Bad input that only the wire can carry.
class BackendHttpBadInputTest : public BackendRoadsTest {};

TEST_P(BackendHttpBadInputTest, MalformedOversizedAndStrayRequestsGetErrorsAndTheServerKeepsServing) {
  // CallRaw exists only on the HTTP client, so these cases use http_ directly instead of road().
  HttpRoad& http = *http_;
  Session s = NewSession(http, "bad");

  Response malformed = http.client().CallRaw(backend::api::kCallFunction, s.ticket, "{\"function\": ");
  EXPECT_EQ(malformed.status, 400);
  EXPECT_EQ(malformed.code(), ErrorCode::kMalformedJson);

  // This is valid JSON of the wrong shape, so it gets kInvalidRequest, not the kMalformedJson of
  // the cut-off text above.
  Response notObject = http.client().CallRaw(backend::api::kReadBalances, s.ticket, "[1,2]");
  EXPECT_EQ(notObject.code(), ErrorCode::kInvalidRequest);

  // The text is well-formed JSON for a real function, which leaves its size, a little over 2 MiB,
  // as the only reason to refuse it.
  std::string huge =
      "{\"function\":\"SaveToUserInternal\",\"argument\":{\"arg1\":\"" + std::string(2 * 1024 * 1024, 'x') + "\"}}";
  Response oversized = http.client().CallRaw(backend::api::kCallFunction, s.ticket, huge);
  EXPECT_EQ(oversized.status, 413);
  EXPECT_EQ(oversized.code(), ErrorCode::kBodyTooLarge);

  backend::BackendHttpClient other(http.url());
  Response stray = other.CallRaw("../etc/passwd", s.ticket, "{}");
  EXPECT_FALSE(stray.ok());

  EXPECT_TRUE(server_->Alive());
  // A new client shows that the server still takes connections, and the Cloud call after it that
  // the client which sent the bad input works again too.
  backend::BackendHttpClient fresh(http.url());
  Response after = fresh.Call(Request{backend::api::kReadBalances, s.ticket, "", json::object()});
  EXPECT_TRUE(after.ok()) << after.body.dump();
  EXPECT_EQ(Cloud(http, s, "GetMultiPlayCheck")["isOpen"], true);
}

TEST_P(BackendHttpBadInputTest, NoServerMeansATransportErrorWithinTheTimeOut) {
  backend::BackendHttpClient::Options options;
  options.timeout = std::chrono::milliseconds(500);
  // A port nothing listens on: the one a stopped server just left.
  ServerProcess gone;
  ASSERT_TRUE(
      gone.Start(TD_SERVER_PATH, {"--db", (*dir_ / "gone.db").string(), "--title-data", TitleDataDir().string()}));
  // The address is read while the server runs and used after Stop() has freed the port.
  std::string url = gone.url();
  gone.Stop();
  backend::BackendHttpClient client(url, options);
  // No server ever sees the ticket "t". The kTransport code is made by the client itself when it
  // cannot reach the other side.
  Response r = client.Call(Request{backend::api::kServerTime, "t", "", json::object()});
  EXPECT_EQ(r.code(), ErrorCode::kTransport);
}

// Only "Http" is listed, since an in-process call has no bytes on a wire to malform. The cases of
// BackendRoadsTest are not repeated here, as they belong to that suite.
INSTANTIATE_TEST_SUITE_P(Wire, BackendHttpBadInputTest, ::testing::Values("Http"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace backend_test
