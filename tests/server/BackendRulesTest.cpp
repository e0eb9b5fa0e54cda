// Server rules that need the clock moved: daily boards, attendance, mail credits, deletion grace, purchases.
#include "tests/server/BackendRoads.h"

namespace backend_test {
namespace {

// 2026-03-10 10:00:00 UTC
constexpr int64_t kStart = 1773136800;

// These tests drive the backend through its request interface while a hand-set clock decides what
// time the server believes it is. Each test gets its own directory and database file, so accounts,
// boards and balances never leak from one test to another. The clock belongs to the fixture rather
// than to the service, so Open can rebuild the service on the same file without time jumping back.
// Most tests make a session, send calls and compare the JSON answers, and some edit the database
// directly to reach a state that calls alone would not give. After a long clock jump a test must
// log in again, because an unused session runs out.
class BackendRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    db_ = (dir_ / "backend.db").string();
    clock_ = std::make_shared<backend::ManualClock>(kStart);
    Open();
  }
  // The service goes first so that its hold on the database file ends before the directory is
  // removed.
  void TearDown() override {
    road_.reset();
    std::filesystem::remove_all(dir_);
  }
  // Replaces the running service with a new one on the same file, which stands for a restart. The
  // old road is dropped before the new storage is opened, so the two never overlap. Sessions made
  // earlier stay usable because db_ and clock_ are unchanged.
  void Open(backend::BackendConfig config = TestConfig()) {
    road_.reset();
    auto storage = std::make_shared<backend::SqliteStorage>(db_);
    road_ = std::make_unique<InProcessRoad>(std::make_shared<backend::Backend>(storage, clock_, config), db_);
  }
  Road& road() { return *road_; }
  // Sends with an empty ticket and the admin key, so the call is authorised by the key and not by
  // a player's session.
  Response Admin(const json& body) { return road().Call(Request{backend::api::kSendMail, "", kAdminKey, body}); }
  json Board(const Session& s, const std::string& board) {
    return Cloud(road(), s, "LoadLeaderBoard", json{{"arg1", board}, {"arg2", "30"}});
  }
  // ASSERT_TRUE in a helper returns only from the helper: after a failure the calling test is
  // marked failed but still runs on.
  void Name(const Session& s, const std::string& name) {
    ASSERT_TRUE(road().Call(Request{backend::api::kSetDisplayName, s.ticket, "", {{"name", name}}}).ok());
  }

  std::filesystem::path dir_;
  std::string db_;
  std::shared_ptr<backend::ManualClock> clock_;
  std::unique_ptr<InProcessRoad> road_;
};

TEST_F(BackendRulesTest, DisplayNamesAreCheckedAndUniqueIgnoringCase) {
  Session a = NewSession(road(), "name-a");
  Session b = NewSession(road(), "name-b");
  struct Case {
    std::string name;
    bool accepted;
  };
  // The accepted length is 3 to 10, counted in characters and not bytes: the eight kana take 24
  // bytes in UTF-8 and still pass. Hangul and kana are allowed, while an accented Latin letter is
  // refused even though it is valid UTF-8. The \xFF\xFE literal is split because a, b and c are
  // hex digits and would otherwise be read as part of the escape.
  const Case cases[] = {
      {"Ab", false},
      {"Abc", true},
      {"abcdefghij", true},
      {"abcdefghijk", false},
      {"ab|cd", false},
      {"ab@cd", false},
      {"ab#cd", false},
      {"ab,cd", false},
      {"ab\ncd", false},
      {"ab cd", false},
      {"한글이름", true},
      {"ひらがなカタカナ", true},
      {"\xC3\xA9tait", false},
      {"\xFF\xFE"
       "abc",
       false},
      {"", false},
  };
  // All cases use the same account, so an accepted name also shows that a player who already has a
  // name may change it.
  for (const Case& c : cases) {
    Response r = road().Call(Request{backend::api::kSetDisplayName, a.ticket, "", {{"name", c.name}}});
    EXPECT_EQ(r.ok(), c.accepted) << c.name << " " << r.body.dump();
    if (!c.accepted) {
      EXPECT_EQ(r.code(), ErrorCode::kInvalidName) << c.name;
    }
  }
  Name(a, "Captain");
  // The other account differs from the holder's name only in case, which must count as the same
  // name.
  Response taken = road().Call(Request{backend::api::kSetDisplayName, b.ticket, "", {{"name", "CAPTAIN"}}});
  EXPECT_EQ(taken.code(), ErrorCode::kNameNotAvailable);
  Name(a, "captain");  // the holder may change its own name's case
  // A new login reads the name back from the stored profile, which proves that the change of case
  // was saved and not just accepted.
  Response login = LoginCall(road(), a.customId, a.secret);
  EXPECT_EQ(login.body["profile"]["displayName"], "captain");
}

TEST_F(BackendRulesTest, DailyBoardsStartAgainAtUtcMidnightAndTheTotalBoardKeepsTheBest) {
  Session a = NewSession(road(), "rank-a");
  Session b = NewSession(road(), "rank-b");
  Name(a, "Alpha");
  Name(b, "Bravo");
  // Returns the answer's error field, so false means the post was accepted, even when the score
  // does not improve on the stored one.
  auto post = [&](const Session& s, const char* fn, const char* score) {
    return Cloud(road(), s, fn, json{{"arg1", score}, {"arg2", "7|3|10|22|40|58"}})["error"];
  };
  EXPECT_EQ(post(a, "PostToInfinityLeaderboard", "500"), false);
  EXPECT_EQ(post(a, "PostToInfinityLeaderboard", "300"), false);  // a poorer run keeps the day's best
  EXPECT_EQ(post(b, "PostToInfinityLeaderboard", "900"), false);
  EXPECT_EQ(post(a, "PostToTotalLeaderboard", "1000"), false);
  // Accepted like the poorer daily run, but 1000 must stay on the board, as the reads below check.
  EXPECT_EQ(post(a, "PostToTotalLeaderboard", "800"), false);

  // Positions count from zero with the best score first: Bravo's 900 is at 0 and Alpha's 500 at 1.
  // The caller's own row comes separately in myRank.
  json inf = Board(a, "InfinityRank");
  ASSERT_EQ(inf["rankerList"].size(), 2u);
  EXPECT_EQ(inf["rankerList"][0],
            (json{{"name", "Bravo"}, {"score", 900}, {"position", 0}, {"metadata", "7|3|10|22|40|58"}}));
  EXPECT_EQ(inf["myRankError"], false);
  EXPECT_EQ(inf["myRank"]["score"], 500);
  EXPECT_EQ(inf["myRank"]["position"], 1);
  EXPECT_EQ(Board(a, "TotalRank")["myRank"]["score"], 1000);

  // Bad posts: not a number, out of range, metadata of the wrong shape.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"abc", "7|3|10|22|40|58"}, {"-1", "7|3|10|22|40|58"}, {"99999999999", "7|1|1|1|1|1"},
      {"5", "7|3|10|22|40"},      {"5", "21|3|10|22|40|58"}, {"5", "7|3|10|22|40|63"},
      {"5", "7|a|1|1|1|1"}};
  // Each pair breaks one thing, so a refusal points at one rule. The metadata needs exactly six
  // numeric fields, and the values 21 in the first and 63 in the last are already out of range.
  for (const auto& [score, meta] : bad) {
    EXPECT_EQ(Cloud(road(), a, "PostToPvpLeaderboard", json{{"arg1", score}, {"arg2", meta}})["error"], true)
        << score << " " << meta;
  }
  // An unknown board still answers with every field present, using an empty list and a placeholder
  // row with score 0 and position -1, so a client can read the answer without checking for missing
  // keys.
  EXPECT_EQ(Cloud(road(), a, "LoadLeaderBoard", json{{"arg1", "Nope"}, {"arg2", "30"}}),
            (json{{"error", true},
                  {"rankerList", json::array()},
                  {"myRankError", true},
                  {"myRank", {{"name", "Alpha"}, {"score", 0}, {"position", -1}, {"metadata", ""}}}}));

  // Integer division drops the time of day: kStart / 86400 is 20522, and 20523 * 86400 is the next
  // midnight, 14 hours after the start. Landing exactly on it checks that the new day includes its
  // first second.
  clock_->Set((kStart / 86400 + 1) * 86400);  // 00:00 UTC the next day
  json next = Board(a, "InfinityRank");
  EXPECT_TRUE(next["rankerList"].empty());
  // With no run posted today the player has no rank, and this is reported as an error flag instead
  // of yesterday's score.
  EXPECT_EQ(next["myRankError"], true);
  EXPECT_EQ(Board(a, "TotalRank")["myRank"]["score"], 1000);
  // The dormant module's calls share the same boards.
  EXPECT_EQ(
      Cloud(road(), a, "UpdateServerLeaderBoard", json{{"Data", {"InfinityRank", "42", "7|3|10|22|40|58"}}})["error"],
      false);
  // This form passes its arguments by position in the Data array, but it reads the 42 just posted
  // to the same daily board.
  EXPECT_EQ(Cloud(road(), a, "LoadLeaderBoardData", json{{"Data", {"InfinityRank", "5"}}})["myRank"]["score"], 42);
}

TEST_F(BackendRulesTest, MailRubiesArePaidOnceAgainstTheMailTaken) {
  Session s = NewSession(road(), "mail");
  // Returns the new mail's id, which the test needs later to take that mail and to check the order
  // of the list.
  auto send = [&](int value) {
    Response r = Admin({{"playerId", s.playerId}, {"messageIndex", 4}, {"rankIndex", 2}, {"itemValue", value}});
    EXPECT_TRUE(r.ok()) << r.body.dump();
    return r.body["id"].get<int64_t>();
  };
  // A mail with no value is valid. It stays in the box as the third entry of the list and later
  // adds nothing to the "take all" sum.
  EXPECT_EQ(Admin({{"playerId", s.playerId}}).ok(), true);
  EXPECT_EQ(road().Call(Request{backend::api::kSendMail, "", "wrong-key", {{"playerId", s.playerId}}}).code(),
            ErrorCode::kForbidden);
  // Before any list, "take all" takes nothing.
  EXPECT_EQ(Cloud(road(), s, "DeleteAllMail")["deleteCount"], 0);
  int64_t first = send(100);
  int64_t second = send(50);

  // Listing is more than a read: it fixes which mails a later "take all" may take.
  json list = Cloud(road(), s, "GetMailList");
  EXPECT_EQ(list["error"], false);
  EXPECT_EQ(list["isNewMail"], 1);
  ASSERT_EQ(list["mailList"]["MailList"].size(), 3u);
  EXPECT_EQ(list["mailList"]["MailList"][0]["Id"], second);  // newest first
  EXPECT_EQ(list["mailList"]["MailList"][0]["ExpiredTime"], kStart + 30 * 86400);

  // Taking a mail removes it and records what it owes; the rubies arrive only with the Add_Ruby
  // claim that follows. The id is sent as text and comes back as a number.
  EXPECT_EQ(Cloud(road(), s, "DeleteOpenMail", json{{"arg1", std::to_string(first)}}),
            (json{{"error", false}, {"deleteId", first}}));
  EXPECT_EQ(Cloud(road(), s, "DeleteOpenMail", json{{"arg1", std::to_string(first)}})["error"], true);
  // The claim pays what the mail owed, never more, and only once.
  EXPECT_EQ(Cloud(road(), s, "Add_Ruby", json::array({"500", "MailOpen"}))["free"], 100);
  // The 100 owed was used up by the claim before, so a claim of the right amount now fails too.
  EXPECT_EQ(Cloud(road(), s, "Add_Ruby", json::array({"100", "MailOpen"}))["error"], true);

  int64_t late = send(70);  // arrives after the list: "take all" must leave it
  json all = Cloud(road(), s, "DeleteAllMail");
  EXPECT_EQ(all["error"], false);
  // The sum covers the 50 mail and the mail without a value. The 100 mail was already taken, and
  // the 70 mail came after the list.
  EXPECT_EQ(all["sum"], 50);
  // This reason name draws on the same kind of debt as "MailOpen", and the free balance goes from
  // 100 to 150.
  EXPECT_EQ(Cloud(road(), s, "Add_Ruby", json::array({"50", "OpenMail"}))["free"], 150);
  json rest = Cloud(road(), s, "GetMailList");
  ASSERT_EQ(rest["mailList"]["MailList"].size(), 1u);
  EXPECT_EQ(rest["mailList"]["MailList"][0]["Id"], late);

  // Expired mail can be neither listed nor taken.
  clock_->Advance(31 * 86400);
  // The jump of 31 days outlasts the session as well as the mail's 30 days, so without a new login
  // the next calls would fail for the wrong reason.
  Relogin(road(), s);
  EXPECT_EQ(Cloud(road(), s, "GetMailList")["isNewMail"], 0);
  EXPECT_EQ(Cloud(road(), s, "DeleteOpenMail", json{{"arg1", std::to_string(late)}})["error"], true);
}

TEST_F(BackendRulesTest, AttendancePaysOneStepPerServerDayInOrder) {
  Session s = NewSession(road(), "attend");
  // The step travels as JSON text inside the Data array, as the client sends it. The device's date
  // is deliberate nonsense, since the server must go by its own clock.
  auto claim = [&](int index, const std::string& item, int value) {
    json model = {
        {"ItemIndex", index}, {"ItemID", item}, {"Value", value}, {"RewardDateTime", "whatever the device says"}};
    return Cloud(road(), s, "PutAttendanceStepReward", json{{"Data", {model.dump()}}})["error"];
  };
  EXPECT_EQ(claim(1, "FR", 20), true);   // the first claim is step 0
  EXPECT_EQ(claim(0, "GD", 999), true);  // not what step 0 gives
  EXPECT_EQ(claim(0, "GD", 1000), false);
  EXPECT_EQ(claim(1, "FR", 20), true);  // one step a day
  clock_->Advance(86400);
  EXPECT_EQ(claim(1, "FR", 20), false);
  // A step that gives FR is paid by a separate claim, which works once for each step taken.
  EXPECT_EQ(Cloud(road(), s, "Add_Ruby", json::array({"20", "StepReward"}))["free"], 20);
  EXPECT_EQ(Cloud(road(), s, "Add_Ruby", json::array({"20", "StepReward"}))["error"], true);

  Response login = LoginCall(road(), s.customId, s.secret);
  json stored = json::parse(login.body["profile"]["playerData"]["AttendanceStep"].get<std::string>());
  EXPECT_EQ(stored["ItemIndex"], 1);
  // The stored date is the server's time at the second claim, one day after the start, and not the
  // text the device sent.
  EXPECT_EQ(stored["RewardDateTime"], backend::IsoUtc(kStart + 86400));

  // The same calendar date a year later is another day.
  clock_->Advance(365 * 86400);
  Relogin(road(), s);
  EXPECT_EQ(claim(2, "GD", 2000), false);
  EXPECT_EQ(claim(2, "GD", 2000), true);
}

TEST_F(BackendRulesTest, AttendanceAfterTheLastStepGoesOnAtTheEighth) {
  Session s = NewSession(road(), "attend-wrap");
  json last = {{"ItemIndex", 34}, {"ItemID", "championpack"}, {"Value", 1}, {"RewardDateTime", "2026-03-09T08:00:00Z"}};
  // The player select copies the row to every account, which here is just the one made above.
  // Index 34 is the last of the 35 steps, and its date is the day before kStart, so a new claim is
  // due.
  ExecSql(db_, "INSERT INTO readonly_data (player, key, value) SELECT id, 'AttendanceStep', ?1 FROM players",
          last.dump());
  // After index 34 the calendar goes on at index 7 and not at 0, so the first seven steps are
  // given only once.
  json step7 = {{"ItemIndex", 7}, {"ItemID", "GD"}, {"Value", 2000}, {"RewardDateTime", ""}};
  EXPECT_EQ(Cloud(road(), s, "PutAttendanceStepReward", json{{"Data", {step7.dump()}}})["error"], false);
}

TEST_F(BackendRulesTest, DailyLimitsStartAgainTheNextUtcDay) {
  Session s = NewSession(road(), "limits");
  int paid = 0;
  // Each accepted claim adds one to paid. Four claims make 120, and a fifth would make 150 and
  // pass the limit of 140, so it is refused whole and not cut down to the 20 that remain.
  for (int i = 0; i < 10; ++i) paid += Cloud(road(), s, "Add_Ruby", json::array({"30", "RankQuest"}))["error"] == false;
  EXPECT_EQ(paid, 4);  // the day's quests pay 140, so 4 claims of 30 fit
  // 120 + 20 reaches 140 exactly, which is still allowed; the next claim of any size is over.
  EXPECT_EQ(Cloud(road(), s, "Add_Ruby", json::array({"20", "RankQuest"}))["error"], false);
  EXPECT_EQ(Cloud(road(), s, "Add_Ruby", json::array({"20", "RankQuest"}))["error"], true);
  clock_->Advance(86400);
  EXPECT_EQ(Cloud(road(), s, "Add_Ruby", json::array({"30", "RankQuest"}))["error"], false);
  // A tier reward is once for good, whatever the day.
  EXPECT_EQ(Cloud(road(), s, "Add_Ruby", json::array({"5000", "RankQuest19"}))["error"], false);
  clock_->Advance(86400);
  EXPECT_EQ(Cloud(road(), s, "Add_Ruby", json::array({"5000", "RankQuest19"}))["error"], true);
}

TEST_F(BackendRulesTest, PurchasesAreGrantedOncePerTransaction) {
  Session s = NewSession(road(), "buy");
  Session other = NewSession(road(), "buy-other");
  Response first = Grant(road(), s, "pqm_ruby_100000", "tx-1");
  ASSERT_TRUE(first.ok()) << first.body.dump();
  EXPECT_EQ(first.body, (json{{"granted", true}, {"balances", {{"RB", 17000}, {"FR", 0}}}}));
  // The same player sending the same transaction again gets an answer with granted false and no
  // second credit, so a client may safely repeat a grant whose answer it lost.
  EXPECT_EQ(Grant(road(), s, "pqm_ruby_100000", "tx-1").body["granted"], false);
  // A transaction belongs to the account that first used it, so another account gets a conflict
  // instead of the quiet repeat answer.
  EXPECT_EQ(Grant(road(), other, "pqm_ruby_100000", "tx-1").code(), ErrorCode::kConflict);
  EXPECT_EQ(Grant(road(), s, "pqm_ruby_999", "tx-2").code(), ErrorCode::kProductNotFound);
  EXPECT_EQ(Wallet(road(), s)["RB"], 17000);

  Response catalog = road().Call(Request{backend::api::kListProducts, s.ticket, "", json::object()});
  ASSERT_EQ(catalog.body["products"].size(), 6u);
  EXPECT_EQ(catalog.body["products"][0], (json{{"id", "pqm_ruby_3000"}, {"kind", "Consumable"}}));
}

TEST_F(BackendRulesTest, APurchaseIsGrantedOnlyAgainstAReceiptSignedWithTheStoreKey) {
  Session s = NewSession(road(), "receipt");
  // The signature is made for the cheap product and the product is swapped afterwards, so it no
  // longer matches the receipt's content.
  json forged = Receipt("pqm_ruby_3000", "tx-r1");
  forged["product"] = "pqm_ruby_100000";  // a signature over another product
  json unsigned_ = Receipt("pqm_ruby_3000", "tx-r2");
  unsigned_.erase("signature");
  struct Case {
    const char* what;
    json body;
    ErrorCode code;
  } cases[] = {
      {"no receipt, as the old client granted itself",
       {{"transaction", "tx-r0"}, {"product", "pqm_ruby_3000"}},
       ErrorCode::kInvalidRequest},
      {"signed with another key",
       {{"receipt", Receipt("pqm_ruby_3000", "tx-r3", "another-key-0123456789abcdef01234")}},
       ErrorCode::kForbidden},
      {"a field changed after signing", {{"receipt", forged}}, ErrorCode::kForbidden},
      {"no signature", {{"receipt", unsigned_}}, ErrorCode::kForbidden},
      {"not an object", {{"receipt", "tx-r4"}}, ErrorCode::kForbidden},
  };
  // A missing receipt is a malformed request, while a receipt that is present but cannot be
  // verified is forbidden, even when it is not an object at all.
  for (const auto& c : cases) {
    Response r = road().Call(Request{backend::api::kGrantPurchase, s.ticket, "", c.body});
    EXPECT_EQ(r.code(), c.code) << c.what << ": " << r.body.dump();
  }
  // Checks that none of the refused grants changed the balance on its way to the error.
  EXPECT_EQ(Wallet(road(), s)["RB"], 0);

  // Without a store key nothing is granted, even against a well-signed receipt.
  auto config = TestConfig();
  config.storeKey.clear();
  // The service takes its config only when it is built, so the change needs a reopen.
  Open(config);
  Session t = NewSession(road(), "receipt-nokey");
  EXPECT_EQ(Grant(road(), t, "pqm_ruby_3000", "tx-r5").code(), ErrorCode::kForbidden);
}

TEST_F(BackendRulesTest, AnAccountIsErasedWhenItsGracePeriodEnds) {
  Session s = NewSession(road(), "erase");
  ASSERT_TRUE(Grant(road(), s, "pqm_ruby_3000", "tx-erase").ok());
  // Gives the account saved data as well as a purchase, so that the checks after the deadline can
  // show both are gone.
  Cloud(road(), s, "SaveToUserInternal", json{{"arg1", R"({"TotalMilliseconds":1})"}});
  Cloud(road(), s, "registDeletePlayerAccount");
  clock_->Advance(3 * 86400);
  Cloud(road(), s, "registDeletePlayerAccount");  // a second request keeps the first deadline
  // The grace period is seven days from the first request: three have passed and four remain. Had
  // the second request restarted it, seven would be left.
  EXPECT_EQ(Cloud(road(), s, "joinToCheckDeletePlayerAccount")["remainingTime"], 4 * 86400);

  // Moves exactly to the deadline, at which the account already counts as erased.
  clock_->Advance(4 * 86400);
  Response gone = road().Call(Request{backend::api::kReadBalances, s.ticket, "", json::object()});
  EXPECT_EQ(gone.code(), ErrorCode::kNotAuthenticated);
  // The same custom id is accepted with a different secret and gives a new account with a new
  // player id, so nothing of the old login is kept.
  Response fresh = LoginCall(road(), s.customId, "a-new-device-secret-0123");
  ASSERT_TRUE(fresh.ok()) << fresh.body.dump();
  EXPECT_TRUE(fresh.body["created"].get<bool>());
  EXPECT_NE(fresh.body["playerId"], s.playerId);
  // Only the ticket is replaced; again.playerId still names the erased account and must not be
  // used for the new one.
  Session again = s;
  again.ticket = fresh.body["ticket"].get<std::string>();
  EXPECT_EQ(Wallet(road(), again), (json{{"RB", 0}, {"FR", 0}}));
  EXPECT_EQ(Cloud(road(), again, "StartLoadData")["loadData"], "");
  // The old purchase is not granted again to the new account.
  EXPECT_EQ(Grant(road(), again, "pqm_ruby_3000", "tx-erase").code(), ErrorCode::kConflict);
}

TEST_F(BackendRulesTest, SessionsExpireAndDataSurvivesAReopen) {
  Session s = NewSession(road(), "reopen");
  ASSERT_TRUE(Grant(road(), s, "pqm_ruby_5000", "tx-reopen").ok());
  Open();  // a restart of the service on the same file
  EXPECT_EQ(Wallet(road(), s)["RB"], 550);
  // A session lives between six and eight days without use. The second call comes 12 days after
  // the login and passes only because the first one renewed the session; the eight idle days after
  // it are too long.
  clock_->Advance(6 * 86400);
  EXPECT_TRUE(road().Call(Request{backend::api::kServerTime, s.ticket, "", json::object()}).ok());  // renewed by use
  clock_->Advance(6 * 86400);
  EXPECT_TRUE(road().Call(Request{backend::api::kServerTime, s.ticket, "", json::object()}).ok());
  clock_->Advance(8 * 86400);
  EXPECT_EQ(road().Call(Request{backend::api::kServerTime, s.ticket, "", json::object()}).code(),
            ErrorCode::kNotAuthenticated);
  backend::SqliteStorage storage(db_);
  EXPECT_EQ(storage.StoredSchemaVersion(), backend::SqliteStorage::SchemaVersion());
}

TEST_F(BackendRulesTest, AnOlderSchemaIsMigratedAtOpenAndANewerOneRefused) {
  Session s = NewSession(road(), "migrate");
  // The service must let go of the file before the schema is changed under it, and the migration
  // runs only when the storage is opened again.
  road_.reset();
  // Put the file back at schema 1: without what versions 2 and 3 added.
  ExecSql(db_, "DROP INDEX events_at", "");
  ExecSql(db_, "DROP TABLE bindings", "");
  // The version number is what tells the storage which migration steps to run, so it has to be
  // lowered together with the dropped objects.
  ExecSql(db_, "UPDATE schema_version SET version = 1", "");
  Open();
  EXPECT_TRUE(LoginCall(road(), s.customId, s.secret).ok());  // the data is still there
  road_.reset();
  {
    // The inner scope closes this storage before the next statements change the file again.
    backend::SqliteStorage storage(db_);
    EXPECT_EQ(storage.StoredSchemaVersion(), backend::SqliteStorage::SchemaVersion());
  }
  ExecSql(db_, "DROP INDEX events_at", "");  // fails unless the migration made it again
  ExecSql(db_, "UPDATE schema_version SET version = 99", "");
  // The braces matter: with round brackets the statement would declare a new variable called db_
  // instead of opening the file.
  EXPECT_THROW(backend::SqliteStorage{db_}, backend::StorageError);
}

TEST_F(BackendRulesTest, TitleDataIsSeededOnceAndReplacedByAnImport) {
  Session s = NewSession(road(), "title");
  // Asks the service anew on each call, so the same lambda shows the data before and after the
  // import.
  auto title = [&] {
    return road().Call(Request{backend::api::kReadGameData, s.ticket, "", json::object()}).body["data"];
  };
  json seeded = title();
  // Each title value is itself JSON stored as text, so it has to be parsed a second time.
  json quests = json::parse(seeded["DailyQuest"].get<std::string>());
  ASSERT_EQ(quests.size(), 8u);
  EXPECT_EQ(json::parse(seeded["Shop_Prob"].get<std::string>()).size(), 54u);
  EXPECT_EQ(json::parse(seeded["AttendanceStep"].get<std::string>()).size(), 35u);

  // A second storage on the same file, used while the service is running. The import must show in
  // the service's next read without a restart.
  backend::SqliteStorage storage(db_);
  std::string error;
  EXPECT_FALSE(backend::Backend::ImportTitleData(storage, json::array(), &error));
  // Text values are stored as they are and other values as their JSON text, so {"a":1} comes back
  // as a string. The import replaces the whole set: keys it does not name, such as Shop_Prob, are
  // gone afterwards.
  EXPECT_TRUE(backend::Backend::ImportTitleData(storage, {{"DailyQuest", "[]"}, {"Other", {{"a", 1}}}}, &error));
  EXPECT_EQ(title(), (json{{"DailyQuest", "[]"}, {"Other", "{\"a\":1}"}}));
  EXPECT_EQ(backend::Backend::SeedTitleData(storage, TitleDataDir(), nullptr), 0);  // never over operator data
}

TEST_F(BackendRulesTest, WatchdogChecksTrackTheDeviceAndTheDay) {
  Session s = NewSession(road(), "watch");
  auto args = [](const char* tag) { return json{{"arg1", tag}, {"arg2", "AOS"}, {"arg3", "0.1.0"}}; };
  // The first device an account connects with becomes its known device and is not reported as new.
  json first = Cloud(road(), s, "ConnectChecker", args("device-a"));
  EXPECT_EQ(first, (json{{"error", false},
                         {"isNewDay", false},
                         {"isOverLab", false},
                         {"isNewDevice", false},
                         {"isServerOpen", true},
                         {"isMultiOpen", true},
                         {"isVersionOut", false}}));
  json other = Cloud(road(), s, "ConnectChecker", args("device-b"));
  EXPECT_EQ(other["isNewDevice"], true);
  EXPECT_EQ(other["isOverLab"], true);
  // Connecting from device-b reported it but did not make it the known device, so its pings are
  // told they are out while device-a goes on as before.
  EXPECT_EQ(Cloud(road(), s, "CheckPing", args("device-b"))["outDevice"], true);
  json ping = Cloud(road(), s, "CheckPing", args("device-a"));
  EXPECT_EQ(ping["outDevice"], false);
  EXPECT_EQ(ping["isBan"], false);
  ASSERT_TRUE(Admin({{"playerId", s.playerId}, {"itemValue", 5}}).ok());
  EXPECT_EQ(Cloud(road(), s, "CheckPing", args("device-a"))["isNewMail"], true);
  clock_->Advance(86400);
  // The first ping after midnight reports the new day and uses the report up, so the second ping
  // on that day answers false.
  EXPECT_EQ(Cloud(road(), s, "CheckPing", args("device-a"))["isNewDay"], true);
  EXPECT_EQ(Cloud(road(), s, "CheckPing", args("device-a"))["isNewDay"], false);

  auto config = TestConfig();
  // The client reports 0.1.0, which is below 0.2, so it must be told that its version is out.
  config.minClientVersion = "0.2";
  config.pvpOpen = false;
  config.maintenance = true;
  Open(config);
  Session t = NewSession(road(), "watch-old");
  json old = Cloud(road(), t, "ConnectChecker", args("device-c"));
  EXPECT_EQ(old["isVersionOut"], true);
  EXPECT_EQ(old["isServerOpen"], false);
  EXPECT_EQ(Cloud(road(), t, "GetMultiPlayCheck")["isOpen"], false);
  // The connect check above still answers with its flags under this config, but loading the
  // player's data is refused.
  EXPECT_EQ(Cloud(road(), t, "StartLoadData")["error"], true);
}

TEST_F(BackendRulesTest, ACallThatFailsHalfwayLeavesNothingBehind) {
  Session s = NewSession(road(), "atomic");
  ASSERT_TRUE(Grant(road(), s, "pqm_ruby_3000", "tx-atomic").ok());
  // Every cloud call ends by recording its event; without the table the spend has already been taken when the
  // call fails, and the whole call must roll back.
  ExecSql(db_, "ALTER TABLE events RENAME TO events_away", "");
  // Uses CloudCall because the test needs the whole response with its error code and message, and
  // not only the function's result.
  Response r = CloudCall(road(), s.ticket, "Use_Ruby", json::array({"100", "BattleBox"}));
  EXPECT_EQ(r.code(), ErrorCode::kInternal);
  EXPECT_EQ(r.body["message"], "the server could not complete the call");  // no database text leaks out
  // The table has to be back before the next cloud call, which would otherwise fail in the same
  // way.
  ExecSql(db_, "ALTER TABLE events_away RENAME TO events", "");
  EXPECT_EQ(Wallet(road(), s)["RB"], 300);
  // The same spend now succeeds from the full 300 and leaves 200, which shows that the failed call
  // took nothing.
  EXPECT_EQ(Cloud(road(), s, "Use_Ruby", json::array({"100", "BattleBox"}))["pay"], 200);
}

TEST_F(BackendRulesTest, PlayerEventsAreRecordedAndCheckedForShape) {
  Session s = NewSession(road(), "event");
  auto event = [&](const json& body) { return road().Call(Request{backend::api::kRecordEvent, s.ticket, "", body}); };
  EXPECT_TRUE(
      event({{"name", "AddRuby_VideoComplete"}, {"body", {{"AddPath", "VideoComplete"}, {"AddValue", 30}}}}).ok());
  EXPECT_EQ(event({{"name", "bad name!"}}).code(), ErrorCode::kInvalidRequest);
  // The name is valid here, so the 9000-character field alone makes the event too large.
  EXPECT_EQ(event({{"name", "Big"}, {"body", {{"x", std::string(9000, 'y')}}}}).code(), ErrorCode::kBodyTooLarge);
  Response time = road().Call(Request{backend::api::kServerTime, s.ticket, "", json::object()});
  EXPECT_EQ(time.body, (json{{"utc", "2026-03-10T10:00:00Z"}, {"seconds", kStart}}));
}

TEST_F(BackendRulesTest, ABanEndsTheSessionsTheAccountAlreadyHolds) {
  // Set by the operator's command, or straight in the database: either way the next call is refused.
  for (bool byCommand : {true, false}) {
    Session s = NewSession(road(), byCommand ? "ban-cmd" : "ban-sql");
    // Puts 30 rubies in the account first, so the spend of 1 below cannot fail for lack of balance
    // and must be stopped by the ban.
    ASSERT_TRUE(Cloud(road(), s, "Add_Ruby", json::array({"30", "VideoComplete"}))["error"] == false);
    if (byCommand) {
      // Bans through a separate storage on the same file, as another process would. The running
      // service is not told, so it has to find the ban in the database on the next call.
      auto storage = std::make_shared<backend::SqliteStorage>(db_);
      storage->Transact([&](backend::StorageTx& tx) { tx.SetBanned(tx.FindPlayerByPlayerId(s.playerId)->id, true); });
    } else {
      ExecSql(db_, "UPDATE players SET banned = 1 WHERE player_id = ?1", s.playerId);
    }
    struct Call {
      const char* what;
      Request request;
    } calls[] = {
        {"a spend", Request{backend::api::kCallFunction,
                            s.ticket,
                            "",
                            {{"function", "Use_Ruby"}, {"argument", json::array({"1", "BattleBox"})}}}},
        {"a credit", Request{backend::api::kCallFunction,
                             s.ticket,
                             "",
                             {{"function", "Add_Ruby"}, {"argument", json::array({"30", "VideoComplete"})}}}},
        {"a grant", Request{backend::api::kGrantPurchase, s.ticket, "", {{"receipt", Receipt("pqm_ruby_3000", "b")}}}},
        {"a leaderboard post",
         Request{backend::api::kCallFunction,
                 s.ticket,
                 "",
                 {{"function", "PostToTotalLeaderboard"}, {"argument", {{"arg1", "100"}, {"arg2", "1|1|1|1|1|1"}}}}}},
        {"a read", Request{backend::api::kReadBalances, s.ticket, "", json::object()}},
    };
    for (const auto& c : calls) {
      Response r = road().Call(c.request);
      // Either code counts as refused, since a ban may be reported as such or may simply have
      // ended the session. The login below has to name the ban itself.
      EXPECT_TRUE(r.code() == ErrorCode::kAccountBanned || r.code() == ErrorCode::kNotAuthenticated)
          << c.what << ": " << r.body.dump();
    }
    EXPECT_EQ(LoginCall(road(), s.customId, s.secret).code(), ErrorCode::kAccountBanned);
  }
}

// One fresh account calling every credit reason up to its daily cap gets what a day of real play can, not more.
TEST_F(BackendRulesTest, TheDailyCapsBoundWhatOneAccountCanCollectInADay) {
  Session s = NewSession(road(), "caps");
  int64_t collected = 0;
  // The RankQuest rows with a number are tier rewards paid once each: 100 + 200 + 300 + 500 + 1000
  // + 2000 + 3000 + 5000 = 12100. VideoComplete, AddRuby and LimitPack have daily caps and make up
  // the other 7400.
  const std::pair<const char*, int> perCall[] = {{"VideoComplete", 30}, {"AddRuby", 1500},     {"LimitPack", 800},
                                                 {"Reward_UUID", 5000}, {"RankQuest3", 100},   {"RankQuest5", 200},
                                                 {"RankQuest8", 300},   {"RankQuest10", 500},  {"RankQuest12", 1000},
                                                 {"RankQuest15", 2000}, {"RankQuest17", 3000}, {"RankQuest19", 5000}};
  for (const auto& [reason, amount] : perCall) {
    // The loop ends at the first refusal, and 100 tries are just a bound that keeps a missing cap
    // from looping for ever. Only accepted claims are added up.
    for (int i = 0; i < 100; ++i) {
      json r = Cloud(road(), s, "Add_Ruby", json::array({std::to_string(amount), reason}));
      if (r["error"] != false) break;
      collected += amount;
    }
  }
  // "Reward_UUID" pays only what the reward server recorded, which is nothing here.
  EXPECT_EQ(collected, 7400 + 12100);
  // The box names that no payment uses are refused.
  EXPECT_EQ(Cloud(road(), s, "Add_Ruby", json::array({"100", "Freepack"}))["error"], true);
  // The next day the daily reasons pay again, the once-only tier rewards do not.
  clock_->Advance(86400);
  EXPECT_EQ(Cloud(road(), s, "Add_Ruby", json::array({"1500", "AddRuby"}))["error"], false);
  EXPECT_EQ(Cloud(road(), s, "Add_Ruby", json::array({"100", "RankQuest3"}))["error"], true);
}

}  // namespace
}  // namespace backend_test
