#pragma once
// The two ways to reach the backend, behind one small interface, so one table of cases runs against both:
// td-server over HTTP on 127.0.0.1 (a child process on a free port) and the Backend object in-process.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/StoreReceipt.h"
#include "server/backend/Backend.h"
#include "server/backend/BackendHttpClient.h"
#include "server/backend/SqliteStorage.h"
#include "tests/server/ServerProcess.h"

namespace backend_test {

using backend::ErrorCode;
using backend::Request;
using backend::Response;
using nlohmann::json;

inline const char* const kAdminKey = "test-operator-key-0123456789";

inline std::filesystem::path TitleDataDir() { return std::filesystem::path(TD_TITLE_DATA_DIR); }

inline std::filesystem::path FreshDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("td-backend-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class Road {
 public:
  virtual ~Road() = default;
  virtual Response Call(const Request& r) = 0;
  // A second, independent connection (a second game client).
  virtual std::unique_ptr<Road> Another() = 0;
  virtual const std::string& dbPath() const = 0;
};

class InProcessRoad final : public Road {
 public:
  InProcessRoad(std::shared_ptr<backend::Backend> b, std::string db) : backend_(std::move(b)), db_(std::move(db)) {}
  Response Call(const Request& r) override { return backend_->Handle(r); }
  std::unique_ptr<Road> Another() override { return std::make_unique<InProcessRoad>(backend_, db_); }
  const std::string& dbPath() const override { return db_; }

 private:
  std::shared_ptr<backend::Backend> backend_;
  std::string db_;
};

class HttpRoad final : public Road {
 public:
  HttpRoad(std::string url, std::string db) : url_(std::move(url)), db_(std::move(db)), client_(url_) {}
  Response Call(const Request& r) override { return client_.Call(r); }
  std::unique_ptr<Road> Another() override { return std::make_unique<HttpRoad>(url_, db_); }
  const std::string& dbPath() const override { return db_; }
  backend::BackendHttpClient& client() { return client_; }
  const std::string& url() const { return url_; }

 private:
  std::string url_;
  std::string db_;
  backend::BackendHttpClient client_;
};

inline backend::BackendConfig TestConfig() {
  backend::BackendConfig config;
  config.dataDir = TitleDataDir();
  config.adminKey = kAdminKey;
  config.storeKey = kTestStoreKey;
  config.log = [](const std::string&) {};
  return config;
}

// Runs one statement on the database file beside the running service (WAL lets both in), for the cases that
// need an account's history set up, such as "the last login was yesterday".
inline void ExecSql(const std::string& db, const std::string& sql, const std::string& bind) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  sqlite3_busy_timeout(h, 5000);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
  sqlite3_bind_text(s, 1, bind.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << sqlite3_errmsg(h);
  sqlite3_finalize(s);
  sqlite3_close(h);
}

struct Session {
  std::string customId;
  std::string secret;
  std::string playerId;
  std::string ticket;
  Response login;
};

inline std::string UniqueId(const std::string& tag) {
  static std::atomic<int> n{0};
  return tag + "-" + std::to_string(getpid()) + "-" + std::to_string(n++);
}

inline Response LoginCall(Road& road, const std::string& customId, const std::string& secret, bool create = true) {
  return road.Call(
      Request{backend::api::kSignIn, "", "", json{{"account", customId}, {"secret", secret}, {"create", create}}});
}

inline Session NewSession(Road& road, const std::string& tag) {
  Session s;
  s.customId = UniqueId(tag);
  s.secret = "secret-" + s.customId + "-0123456789abcdef";
  s.login = LoginCall(road, s.customId, s.secret);
  EXPECT_TRUE(s.login.ok()) << s.login.body.dump();
  if (s.login.ok()) {
    s.playerId = s.login.body["playerId"].get<std::string>();
    s.ticket = s.login.body["ticket"].get<std::string>();
  }
  return s;
}

// A new ticket for the same account, as a restarted game gets.
inline void Relogin(Road& road, Session& s) {
  Response r = LoginCall(road, s.customId, s.secret);
  ASSERT_TRUE(r.ok()) << r.body.dump();
  s.ticket = r.body["ticket"].get<std::string>();
}

inline Response CloudCall(Road& road, const std::string& ticket, const std::string& fn, const json& param) {
  json body = {{"function", fn}, {"logEvent", true}};
  if (!param.is_null()) body["argument"] = param;
  return road.Call(Request{backend::api::kCallFunction, ticket, "", body});
}

// The function result of a call that must reach the function.
inline json Cloud(Road& road, const Session& s, const std::string& fn, const json& param = json()) {
  Response r = CloudCall(road, s.ticket, fn, param);
  EXPECT_TRUE(r.ok()) << fn << ": " << r.body.dump();
  if (!r.ok()) return json::object();
  return r.body["result"];
}

inline json Wallet(Road& road, const Session& s) {
  Response r = road.Call(Request{backend::api::kReadBalances, s.ticket, "", json::object()});
  EXPECT_TRUE(r.ok()) << r.body.dump();
  return r.body.value("balances", json::object());
}

// A receipt as the store signs it.
inline json Receipt(const std::string& product, const std::string& tx, const std::string& key = kTestStoreKey) {
  return eng::StoreReceipt::Sign(eng::StoreReceipt{tx, product, 1773136800}, key).value_or(json());
}

inline Response Grant(Road& road, const Session& s, const std::string& product, const std::string& tx) {
  return road.Call(Request{backend::api::kGrantPurchase, s.ticket, "", json{{"receipt", Receipt(product, tx)}}});
}

}  // namespace backend_test
