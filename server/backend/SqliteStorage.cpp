/*
 * Keeps the backend's data in SQLite with one writing connection, a set of read-only connections
 * and a checkpoint thread. Transact and Post queue jobs; WriterLoop gathers them into groups,
 * RunGroup commits a group as one transaction with a savepoint around each job, and BoundLog
 * restarts the write-ahead log when it has grown too long. Read borrows an idle read-only
 * connection, or goes through Transact when there are none. Callbacks receive a Tx, whose methods
 * run cached statements inside the transaction that RunGroup or Read has opened.
 */
#include "server/backend/SqliteStorage.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <vector>

namespace backend {
namespace {

// Each entry moves the schema from version i to i + 1. Never edit a shipped entry: add a new one.
const char* const kMigrations[] = {
    // 1: the first schema.
    R"sql(
CREATE TABLE players (
  id INTEGER PRIMARY KEY,
  player_id TEXT NOT NULL UNIQUE,
  custom_id TEXT NOT NULL UNIQUE,
  secret_hash TEXT NOT NULL,
  display_name TEXT,
  name_key TEXT UNIQUE,
  created_at INTEGER NOT NULL,
  last_login_day INTEGER NOT NULL DEFAULT -1,
  banned INTEGER NOT NULL DEFAULT 0,
  device_tag TEXT NOT NULL DEFAULT '',
  device_seen_at INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE sessions (
  ticket_hash TEXT PRIMARY KEY,
  player INTEGER NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE INDEX sessions_player ON sessions(player);
CREATE TABLE readonly_data (
  player INTEGER NOT NULL,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (player, key)
);
CREATE TABLE title_data (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
CREATE TABLE wallet (
  player INTEGER PRIMARY KEY,
  rb INTEGER NOT NULL CHECK (rb >= 0),
  fr INTEGER NOT NULL CHECK (fr >= 0)
);
CREATE TABLE ledger (
  id INTEGER PRIMARY KEY,
  player INTEGER NOT NULL,
  reason TEXT NOT NULL,
  delta_rb INTEGER NOT NULL,
  delta_fr INTEGER NOT NULL,
  ref TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX ledger_player_reason ON ledger(player, reason, at);
CREATE TABLE owed (
  player INTEGER NOT NULL,
  pool TEXT NOT NULL,
  amount INTEGER NOT NULL,
  PRIMARY KEY (player, pool)
);
CREATE TABLE purchases (
  transaction_id TEXT PRIMARY KEY,
  player INTEGER NOT NULL,
  product TEXT NOT NULL,
  amount INTEGER NOT NULL,
  at INTEGER NOT NULL
);
CREATE TABLE save_record (
  player INTEGER PRIMARY KEY,
  json TEXT NOT NULL,
  total_ms REAL NOT NULL,
  updated_at INTEGER NOT NULL,
  prev_json TEXT,
  prev_total_ms REAL,
  prev_updated_at INTEGER
);
CREATE TABLE scores (
  board TEXT NOT NULL,
  period INTEGER NOT NULL,
  player INTEGER NOT NULL,
  score INTEGER NOT NULL,
  meta TEXT NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (board, period, player)
);
CREATE INDEX scores_rank ON scores(board, period, score DESC, updated_at, player);
CREATE TABLE mail (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player INTEGER NOT NULL,
  message_index INTEGER NOT NULL,
  rank_index INTEGER NOT NULL,
  item_code TEXT NOT NULL,
  item_value INTEGER NOT NULL,
  expires_at INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  listed INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX mail_player ON mail(player, expires_at);
CREATE TABLE deletion (
  player INTEGER PRIMARY KEY,
  requested_at INTEGER NOT NULL,
  deadline INTEGER NOT NULL
);
CREATE INDEX deletion_deadline ON deletion(deadline);
CREATE TABLE events (
  id INTEGER PRIMARY KEY,
  player INTEGER NOT NULL,
  name TEXT NOT NULL,
  body TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX events_player ON events(player);
)sql",
    // 2: old player events are purged by time.
    R"sql(
CREATE INDEX events_at ON events(at);
)sql",
    // 3: keys that lead to a player (device and game-services logins, reward devices and claims).
    R"sql(
CREATE TABLE bindings (
  ns TEXT NOT NULL,
  key TEXT NOT NULL,
  player INTEGER NOT NULL,
  at INTEGER NOT NULL,
  PRIMARY KEY (ns, key)
);
CREATE INDEX bindings_player ON bindings(player);
)sql",
};

// Follows the array's length, so appending an entry raises the version by itself. With three
// entries it is 3.
constexpr int kSchemaVersion = static_cast<int>(sizeof(kMigrations) / sizeof(kMigrations[0]));

// A cached prepared statement, reset and unbound when the holder goes out of scope.
class Stmt {
 public:
  Stmt(sqlite3* db, sqlite3_stmt* s) : db_(db), s_(s) {}
  // The reset ends a SELECT that was left before its last row, as the single-row lookups leave it,
  // and clearing the bindings keeps one call's values out of the next. Two live holders of the
  // same SQL would share one cursor, so let the first go out of scope before preparing that text
  // again.
  ~Stmt() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  // Parameter numbers start at 1, matching ?1 in the SQL, while the column numbers of the getters
  // below start at 0. A plain int is ambiguous between the int64_t and double overloads, so
  // callers convert it first.
  Stmt& Bind(int i, int64_t v) {
    Check(sqlite3_bind_int64(s_, i, v));
    return *this;
  }
  Stmt& Bind(int i, double v) {
    Check(sqlite3_bind_double(s_, i, v));
    return *this;
  }
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the argument may be gone by the time
  // the statement runs. The length is passed explicitly, so the text does not end at an embedded
  // NUL.
  Stmt& Bind(int i, const std::string& v) {
    Check(sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Stmt& BindNull(int i) {
    Check(sqlite3_bind_null(s_, i));
    return *this;
  }
  // True while there is a row.
  bool Step() {
    // An insert, update or delete without returned rows does its whole work in the first step. A
    // broken UNIQUE or CHECK rule therefore shows up here as a StorageError, as does a lock that
    // outlasts the busy time-out.
    int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StorageError(std::string("sqlite step: ") + sqlite3_errmsg(db_));
  }
  void Run() {
    while (Step()) {
    }
  }
  int64_t Int(int col) const { return sqlite3_column_int64(s_, col); }
  double Real(int col) const { return sqlite3_column_double(s_, col); }
  bool IsNull(int col) const { return sqlite3_column_type(s_, col) == SQLITE_NULL; }
  // The text is fetched before its size, because the size then refers to the converted UTF-8 form.
  // It is copied because SQLite's pointer dies with the next step or reset. NULL becomes an empty
  // string; use IsNull where the two must differ.
  std::string Text(int col) const {
    const unsigned char* p = sqlite3_column_text(s_, col);
    int n = sqlite3_column_bytes(s_, col);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw StorageError(std::string("sqlite bind: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* s_;
};

// ReadPlayer reads these by position, so a new column goes at the end here and gets the next index
// there.
const char* const kPlayerColumns =
    "id, player_id, custom_id, secret_hash, display_name, created_at, last_login_day, banned, device_tag, "
    "device_seen_at";

PlayerRow ReadPlayer(const Stmt& s) {
  PlayerRow p;
  p.id = s.Int(0);
  p.playerId = s.Text(1);
  p.customId = s.Text(2);
  p.secretHash = s.Text(3);
  // A new player has no name yet, and the null check keeps that apart from an empty one.
  if (!s.IsNull(4)) p.displayName = s.Text(4);
  p.createdAt = s.Int(5);
  p.lastLoginDay = s.Int(6);
  p.banned = s.Int(7) != 0;
  p.deviceTag = s.Text(8);
  p.deviceSeenAt = s.Int(9);
  return p;
}

// Expects the nine columns in the order in which ListMail and FindMail select them; change the
// three together.
MailRow ReadMail(const Stmt& s) {
  MailRow m;
  m.id = s.Int(0);
  m.player = s.Int(1);
  m.messageIndex = s.Int(2);
  m.rankIndex = s.Int(3);
  m.itemCode = s.Text(4);
  m.itemValue = s.Int(5);
  m.expiresAt = s.Int(6);
  m.createdAt = s.Int(7);
  m.listed = s.Int(8) != 0;
  return m;
}

}  // namespace

// Belongs to one connection and must be used by one thread at a time. Its methods neither begin
// nor commit, so several calls in one callback succeed or fail together.
class SqliteStorage::Tx final : public StorageTx {
 public:
  explicit Tx(sqlite3* db) : db_(db) {}
  // SQLite refuses to close a connection that still has open statements, so this must run before
  // sqlite3_close on the same handle.
  ~Tx() override {
    for (auto& [sql, s] : cache_) sqlite3_finalize(s);
  }

  // Every statement is a literal of this file; the cache is keyed by its address.
  Stmt Prepare(const char* sql) {
    // The lookup compares pointers and not text, so the characters must stay at their address,
    // unchanged, for as long as this object lives.
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
      sqlite3_stmt* s = nullptr;
      // A statement that fails to prepare is not cached, so the next call tries again.
      if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        throw StorageError(std::string("sqlite prepare: ") + sqlite3_errmsg(db_));
      }
      it = cache_.emplace(sql, s).first;
    }
    return Stmt(db_, it->second);
  }

  std::optional<PlayerRow> FindPlayerByCustomId(const std::string& customId) override {
    // Static because the cache needs a fixed address: a string built anew for each call could land
    // where other SQL had been and be given that statement.
    static const std::string sql = std::string("SELECT ") + kPlayerColumns + " FROM players WHERE custom_id = ?1";
    auto s = Prepare(sql.c_str());
    s.Bind(1, customId);
    if (!s.Step()) return std::nullopt;
    return ReadPlayer(s);
  }
  std::optional<PlayerRow> FindPlayer(int64_t id) override {
    static const std::string sql = std::string("SELECT ") + kPlayerColumns + " FROM players WHERE id = ?1";
    auto s = Prepare(sql.c_str());
    s.Bind(1, id);
    if (!s.Step()) return std::nullopt;
    return ReadPlayer(s);
  }
  std::optional<PlayerRow> FindPlayerByPlayerId(const std::string& playerId) override {
    static const std::string sql = std::string("SELECT ") + kPlayerColumns + " FROM players WHERE player_id = ?1";
    auto s = Prepare(sql.c_str());
    s.Bind(1, playerId);
    if (!s.Step()) return std::nullopt;
    return ReadPlayer(s);
  }
  // The columns left out take their defaults: no display name, no name key, not banned, last login
  // day -1. Many players can lack a name key, since a UNIQUE column in SQLite accepts repeated
  // NULLs. A player_id or custom_id already in use throws. The returned row id is players.id,
  // because an INTEGER PRIMARY KEY is the row id.
  int64_t CreatePlayer(const std::string& playerId, const std::string& customId, const std::string& secretHash,
                       int64_t now) override {
    auto s = Prepare("INSERT INTO players (player_id, custom_id, secret_hash, created_at) VALUES (?1, ?2, ?3, ?4)");
    s.Bind(1, playerId).Bind(2, customId).Bind(3, secretHash).Bind(4, now).Run();
    return sqlite3_last_insert_rowid(db_);
  }
  void SetLastLoginDay(int64_t player, int64_t day) override {
    Prepare("UPDATE players SET last_login_day = ?2 WHERE id = ?1").Bind(1, player).Bind(2, day).Run();
  }
  // Returns false, changing nothing, when another player holds the key. The player's own row is
  // left out of the test, so someone called "Abc" can become "ABC" although the key stays "abc".
  // The test and the update run in one write transaction, so nobody can take the key in between.
  bool SetDisplayName(int64_t player, const std::string& name, const std::string& nameKey) override {
    {
      auto s = Prepare("SELECT id FROM players WHERE name_key = ?1 AND id <> ?2");
      s.Bind(1, nameKey).Bind(2, player);
      if (s.Step()) return false;
    }
    Prepare("UPDATE players SET display_name = ?2, name_key = ?3 WHERE id = ?1")
        .Bind(1, player)
        .Bind(2, name)
        .Bind(3, nameKey)
        .Run();
    return true;
  }
  void SetDevice(int64_t player, const std::string& tag, int64_t now) override {
    Prepare("UPDATE players SET device_tag = ?2, device_seen_at = ?3 WHERE id = ?1")
        .Bind(1, player)
        .Bind(2, tag)
        .Bind(3, now)
        .Run();
  }
  // Purchases are kept under player 0, so their transaction ids stay taken. For the bindings the
  // order counts: the DELETE removes those that are not claims, and the UPDATE then detaches the
  // claims that remain. The other way round, the DELETE would find nothing under this player and
  // logins would be left behind under 0.
  void ErasePlayer(int64_t player) override {
    static const char* const kErase[] = {
        "DELETE FROM sessions WHERE player = ?1",
        "DELETE FROM readonly_data WHERE player = ?1",
        "DELETE FROM wallet WHERE player = ?1",
        "DELETE FROM ledger WHERE player = ?1",
        "DELETE FROM owed WHERE player = ?1",
        "DELETE FROM save_record WHERE player = ?1",
        "DELETE FROM scores WHERE player = ?1",
        "DELETE FROM mail WHERE player = ?1",
        "DELETE FROM deletion WHERE player = ?1",
        "DELETE FROM events WHERE player = ?1",
        "UPDATE purchases SET player = 0 WHERE player = ?1",
        // Reward claims outlive the account, so a fresh account on the same device claims nothing twice.
        "DELETE FROM bindings WHERE player = ?1 AND ns NOT LIKE 'claim:%'",
        "UPDATE bindings SET player = 0 WHERE player = ?1",
        "DELETE FROM players WHERE id = ?1",
    };
    // This loop binds one value, so a statement added to the list must use ?1 for the player and
    // nothing else.
    for (const char* sql : kErase) Prepare(sql).Bind(1, player).Run();
  }

  void SetBanned(int64_t player, bool banned) override {
    Prepare("UPDATE players SET banned = ?2 WHERE id = ?1").Bind(1, player).Bind(2, int64_t{banned ? 1 : 0}).Run();
    // Tickets handed out earlier stop being found at once. Lifting a ban brings none of them back.
    if (banned) Prepare("DELETE FROM sessions WHERE player = ?1").Bind(1, player).Run();
  }

  void PutSession(const std::string& ticketHash, int64_t player, int64_t expiresAt) override {
    Prepare("INSERT INTO sessions (ticket_hash, player, expires_at) VALUES (?1, ?2, ?3)")
        .Bind(1, ticketHash)
        .Bind(2, player)
        .Bind(3, expiresAt)
        .Run();
  }
  // Does not look at the clock: an expired session is returned until PurgeSessions removes it, so
  // the caller compares expires_at itself.
  std::optional<SessionRow> FindSession(const std::string& ticketHash) override {
    auto s = Prepare("SELECT player, expires_at FROM sessions WHERE ticket_hash = ?1");
    s.Bind(1, ticketHash);
    if (!s.Step()) return std::nullopt;
    return SessionRow{s.Int(0), s.Int(1)};
  }
  void ExtendSession(const std::string& ticketHash, int64_t expiresAt) override {
    Prepare("UPDATE sessions SET expires_at = ?2 WHERE ticket_hash = ?1").Bind(1, ticketHash).Bind(2, expiresAt).Run();
  }
  // A session that expires at 100 is removed when now is 100, not 101.
  void PurgeSessions(int64_t now) override {
    Prepare("DELETE FROM sessions WHERE expires_at <= ?1").Bind(1, now).Run();
  }

  std::map<std::string, std::string> ReadOnlyData(int64_t player) override {
    std::map<std::string, std::string> out;
    auto s = Prepare("SELECT key, value FROM readonly_data WHERE player = ?1");
    s.Bind(1, player);
    while (s.Step()) out[s.Text(0)] = s.Text(1);
    return out;
  }
  void SetReadOnly(int64_t player, const std::string& key, const std::string& value) override {
    Prepare(
        "INSERT INTO readonly_data (player, key, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (player, key) DO UPDATE SET value = excluded.value")
        .Bind(1, player)
        .Bind(2, key)
        .Bind(3, value)
        .Run();
  }
  std::map<std::string, std::string> TitleData() override {
    std::map<std::string, std::string> out;
    auto s = Prepare("SELECT key, value FROM title_data");
    while (s.Step()) out[s.Text(0)] = s.Text(1);
    return out;
  }
  // Keys missing from data disappear. The table is empty between the DELETE and the inserts, but
  // other connections do not see that, since both belong to one transaction.
  void ReplaceTitleData(const std::map<std::string, std::string>& data) override {
    Prepare("DELETE FROM title_data").Run();
    for (const auto& [k, v] : data) {
      // The temporary holder is reset at the end of this statement, which makes the same cached
      // insert ready for the next pair.
      Prepare("INSERT INTO title_data (key, value) VALUES (?1, ?2)").Bind(1, k).Bind(2, v).Run();
    }
  }

  // A player without a wallet row gets a default Balance; the row is created by the first
  // SetBalance.
  Balance GetBalance(int64_t player) override {
    auto s = Prepare("SELECT rb, fr FROM wallet WHERE player = ?1");
    s.Bind(1, player);
    if (!s.Step()) return {};
    return Balance{s.Int(0), s.Int(1)};
  }
  // Stores absolute amounts, so the caller reads, computes and writes within one Transact. A
  // negative amount breaks the table's CHECK and throws. No ledger row is written here; that takes
  // a separate AddLedger.
  void SetBalance(int64_t player, const Balance& b) override {
    Prepare(
        "INSERT INTO wallet (player, rb, fr) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (player) DO UPDATE SET rb = excluded.rb, fr = excluded.fr")
        .Bind(1, player)
        .Bind(2, b.rb)
        .Bind(3, b.fr)
        .Run();
  }
  void AddLedger(const LedgerRow& r) override {
    Prepare("INSERT INTO ledger (player, reason, delta_rb, delta_fr, ref, at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .Bind(1, r.player)
        .Bind(2, r.reason)
        .Bind(3, r.deltaRb)
        .Bind(4, r.deltaFr)
        .Bind(5, r.ref)
        .Bind(6, r.at)
        .Run();
  }
  // Adds up only the rows whose two deltas together are positive: +30, -10 and +20 give 50, so
  // spending does not free room under a cap. A row at exactly since counts. COALESCE turns the
  // NULL that SUM gives for no rows into 0.
  int64_t SumCredits(int64_t player, const std::string& reason, int64_t since) override {
    auto s = Prepare(
        "SELECT COALESCE(SUM(delta_rb + delta_fr), 0) FROM ledger "
        "WHERE player = ?1 AND reason = ?2 AND at >= ?3 AND delta_rb + delta_fr > 0");
    s.Bind(1, player).Bind(2, reason).Bind(3, since);
    return s.Step() ? s.Int(0) : 0;
  }
  int64_t GetOwed(int64_t player, const std::string& pool) override {
    auto s = Prepare("SELECT amount FROM owed WHERE player = ?1 AND pool = ?2");
    s.Bind(1, player).Bind(2, pool);
    return s.Step() ? s.Int(0) : 0;
  }
  // Replaces the amount instead of adding to it. A pool without a row reads as 0 in GetOwed.
  void SetOwed(int64_t player, const std::string& pool, int64_t amount) override {
    Prepare(
        "INSERT INTO owed (player, pool, amount) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (player, pool) DO UPDATE SET amount = excluded.amount")
        .Bind(1, player)
        .Bind(2, pool)
        .Bind(3, amount)
        .Run();
  }

  std::optional<PurchaseRow> FindPurchase(const std::string& transactionId) override {
    auto s = Prepare("SELECT transaction_id, player, product, amount, at FROM purchases WHERE transaction_id = ?1");
    s.Bind(1, transactionId);
    if (!s.Step()) return std::nullopt;
    return PurchaseRow{s.Text(0), s.Int(1), s.Text(2), s.Int(3), s.Int(4)};
  }
  // The transaction id is the primary key, so storing the same one twice throws. Calling
  // FindPurchase first, in the same transaction, lets the caller notice a repeat without an error.
  void AddPurchase(const PurchaseRow& r) override {
    Prepare("INSERT INTO purchases (transaction_id, player, product, amount, at) VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, r.transactionId)
        .Bind(2, r.player)
        .Bind(3, r.productId)
        .Bind(4, r.amount)
        .Bind(5, r.at)
        .Run();
  }

  std::optional<SaveRow> GetSave(int64_t player) override {
    auto s = Prepare("SELECT json, total_ms, updated_at FROM save_record WHERE player = ?1");
    s.Bind(1, player);
    if (!s.Step()) return std::nullopt;
    return SaveRow{s.Text(0), s.Real(1), s.Int(2)};
  }
  // SQLite evaluates the right-hand sides against the old row, so prev_json receives the previous
  // json although json is replaced in the same statement. One older copy is kept: after saves A, B
  // and C the row holds C, with B as its predecessor. The first save leaves the prev columns NULL.
  void PutSave(int64_t player, const SaveRow& r) override {
    Prepare(
        "INSERT INTO save_record (player, json, total_ms, updated_at) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (player) DO UPDATE SET prev_json = json, prev_total_ms = total_ms, "
        "prev_updated_at = updated_at, json = excluded.json, total_ms = excluded.total_ms, "
        "updated_at = excluded.updated_at")
        .Bind(1, player)
        .Bind(2, r.json)
        .Bind(3, r.totalMs)
        .Bind(4, r.updatedAt)
        .Run();
  }

  // A player who has no display name appears with an empty one instead of dropping out.
  std::optional<ScoreRow> GetScore(const std::string& board, int64_t period, int64_t player) override {
    auto s = Prepare(
        "SELECT s.player, COALESCE(p.display_name, ''), s.score, s.meta, s.updated_at FROM scores s "
        "JOIN players p ON p.id = s.player WHERE s.board = ?1 AND s.period = ?2 AND s.player = ?3");
    s.Bind(1, board).Bind(2, period).Bind(3, player);
    if (!s.Step()) return std::nullopt;
    return ScoreRow{s.Int(0), s.Text(1), s.Int(2), s.Text(3), s.Int(4)};
  }
  // Overwrites whatever is stored, even a higher score; whether the new one counts is for the
  // caller to decide.
  void PutScore(const std::string& board, int64_t period, const ScoreRow& r) override {
    Prepare(
        "INSERT INTO scores (board, period, player, score, meta, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
        "ON CONFLICT (board, period, player) DO UPDATE SET score = excluded.score, meta = excluded.meta, "
        "updated_at = excluded.updated_at")
        .Bind(1, board)
        .Bind(2, period)
        .Bind(3, r.player)
        .Bind(4, r.score)
        .Bind(5, r.meta)
        .Bind(6, r.updatedAt)
        .Run();
  }
  // Ties go to the earlier update and then to the lower player id, so the order is the same on
  // every call. CountAhead repeats this order as a condition, and the two must change together.
  std::vector<ScoreRow> TopScores(const std::string& board, int64_t period, int limit) override {
    std::vector<ScoreRow> out;
    auto s = Prepare(
        "SELECT s.player, COALESCE(p.display_name, ''), s.score, s.meta, s.updated_at FROM scores s "
        "JOIN players p ON p.id = s.player WHERE s.board = ?1 AND s.period = ?2 "
        "ORDER BY s.score DESC, s.updated_at ASC, s.player ASC LIMIT ?3");
    s.Bind(1, board).Bind(2, period).Bind(3, static_cast<int64_t>(limit));
    while (s.Step()) out.push_back(ScoreRow{s.Int(0), s.Text(1), s.Int(2), s.Text(3), s.Int(4)});
    return out;
  }
  // Gives a position counted from 0. With 50 at time 10, 40 at time 5 and 40 at time 7, the last
  // has two rows ahead: the 50 and the earlier 40. The row passed in need not be stored.
  int64_t CountAhead(const std::string& board, int64_t period, const ScoreRow& r) override {
    auto s = Prepare(
        "SELECT COUNT(*) FROM scores WHERE board = ?1 AND period = ?2 AND (score > ?3 OR (score = ?3 AND "
        "(updated_at < ?4 OR (updated_at = ?4 AND player < ?5))))");
    s.Bind(1, board).Bind(2, period).Bind(3, r.score).Bind(4, r.updatedAt).Bind(5, r.player);
    return s.Step() ? s.Int(0) : 0;
  }
  void PurgeScoresBefore(const std::string& board, int64_t period) override {
    Prepare("DELETE FROM scores WHERE board = ?1 AND period < ?2").Bind(1, board).Bind(2, period).Run();
  }

  // AUTOINCREMENT keeps the id of a deleted mail from being given to a later one, so an old id
  // held by a client cannot point to a different mail.
  int64_t AddMail(const MailRow& m) override {
    Prepare(
        "INSERT INTO mail (player, message_index, rank_index, item_code, item_value, expires_at, created_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .Bind(1, m.player)
        .Bind(2, m.messageIndex)
        .Bind(3, m.rankIndex)
        .Bind(4, m.itemCode)
        .Bind(5, m.itemValue)
        .Bind(6, m.expiresAt)
        .Bind(7, m.createdAt)
        .Run();
    return sqlite3_last_insert_rowid(db_);
  }
  // Leaves out expired mail even before PurgeExpiredMail has run, and puts the newest first by id.
  // Listing does not set the listed flag; MarkMailListed does.
  std::vector<MailRow> ListMail(int64_t player, int64_t now) override {
    std::vector<MailRow> out;
    auto s = Prepare(
        "SELECT id, player, message_index, rank_index, item_code, item_value, expires_at, created_at, listed "
        "FROM mail WHERE player = ?1 AND expires_at > ?2 ORDER BY id DESC");
    s.Bind(1, player).Bind(2, now);
    while (s.Step()) out.push_back(ReadMail(s));
    return out;
  }
  void MarkMailListed(int64_t mailId) override {
    Prepare("UPDATE mail SET listed = 1 WHERE id = ?1").Bind(1, mailId).Run();
  }
  // Asks for the player as well as the id, so another player's mail is not found. MarkMailListed
  // and DeleteMail go by the id alone, which makes this the place where ownership is checked.
  // Expired mail is still found here until it is purged.
  std::optional<MailRow> FindMail(int64_t player, int64_t mailId) override {
    auto s = Prepare(
        "SELECT id, player, message_index, rank_index, item_code, item_value, expires_at, created_at, listed "
        "FROM mail WHERE player = ?1 AND id = ?2");
    s.Bind(1, player).Bind(2, mailId);
    if (!s.Step()) return std::nullopt;
    return ReadMail(s);
  }
  void DeleteMail(int64_t mailId) override { Prepare("DELETE FROM mail WHERE id = ?1").Bind(1, mailId).Run(); }
  void PurgeExpiredMail(int64_t now) override { Prepare("DELETE FROM mail WHERE expires_at <= ?1").Bind(1, now).Run(); }

  // A result of 0 differs from no result: the key is taken, but its player has been erased. Ids
  // that SQLite assigns to players start at 1, so 0 matches none of them.
  std::optional<int64_t> FindBinding(const std::string& ns, const std::string& key) override {
    auto s = Prepare("SELECT player FROM bindings WHERE ns = ?1 AND key = ?2");
    s.Bind(1, ns).Bind(2, key);
    if (!s.Step()) return std::nullopt;
    return s.Int(0);
  }
  // A key leads to one player at a time; storing it again moves it to the new one.
  void PutBinding(const std::string& ns, const std::string& key, int64_t player, int64_t now) override {
    Prepare(
        "INSERT INTO bindings (ns, key, player, at) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (ns, key) DO UPDATE SET player = excluded.player, at = excluded.at")
        .Bind(1, ns)
        .Bind(2, key)
        .Bind(3, player)
        .Bind(4, now)
        .Run();
  }
  void DeleteBinding(const std::string& ns, const std::string& key) override {
    Prepare("DELETE FROM bindings WHERE ns = ?1 AND key = ?2").Bind(1, ns).Bind(2, key).Run();
  }

  std::optional<int64_t> DeletionDeadline(int64_t player) override {
    auto s = Prepare("SELECT deadline FROM deletion WHERE player = ?1");
    s.Bind(1, player);
    if (!s.Step()) return std::nullopt;
    return s.Int(0);
  }
  // There is one request per player, and a second one replaces both times, so the deadline moves.
  void SetDeletion(int64_t player, int64_t requestedAt, int64_t deadline) override {
    Prepare("INSERT OR REPLACE INTO deletion (player, requested_at, deadline) VALUES (?1, ?2, ?3)")
        .Bind(1, player)
        .Bind(2, requestedAt)
        .Bind(3, deadline)
        .Run();
  }
  void ClearDeletion(int64_t player) override {
    Prepare("DELETE FROM deletion WHERE player = ?1").Bind(1, player).Run();
  }
  // Erases nothing itself. The ids are collected first, so the caller can pass them to
  // ErasePlayer, which deletes from this same table, after the SELECT has ended.
  std::vector<int64_t> DueDeletions(int64_t now) override {
    std::vector<int64_t> out;
    auto s = Prepare("SELECT player FROM deletion WHERE deadline <= ?1");
    s.Bind(1, now);
    while (s.Step()) out.push_back(s.Int(0));
    return out;
  }

  void AddEvent(int64_t player, const std::string& name, const std::string& body, int64_t now) override {
    Prepare("INSERT INTO events (player, name, body, at) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, player)
        .Bind(2, name)
        .Bind(3, body)
        .Bind(4, now)
        .Run();
  }
  void PurgeEventsBefore(int64_t time) override { Prepare("DELETE FROM events WHERE at < ?1").Bind(1, time).Run(); }

 private:
  sqlite3* db_;
  std::unordered_map<const char*, sqlite3_stmt*> cache_;
};

// Has no destructor that closes db: the storage's destructor does it, after dropping tx.
struct SqliteStorage::Reader {
  sqlite3* db = nullptr;
  std::unique_ptr<Tx> tx;
};

SqliteStorage::SqliteStorage(const std::string& path) : SqliteStorage(path, Options{}) {}

// The order matters. The schema is brought up to date before the readers open, and the threads
// start last, when the members they use are set.
SqliteStorage::SqliteStorage(const std::string& path, Options options) : path_(path), options_(options) {
  // Memory statistics take a process-wide lock on every allocation; nothing here reads them. This only takes
  // effect before SQLite's first use in the process, and is harmless after it.
  static const bool configured = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)configured;
  // NOMUTEX turns off SQLite's own locking of the connection, so one thread at a time may use it:
  // this constructor first, then the writer thread, and the destructor after joining it. A failed
  // open can still return a handle, which holds the message and has to be closed.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StorageError("cannot open the database " + path + ": " + msg);
  }
  sqlite3_busy_timeout(db_, 5000);
  // The destructor does not run for a constructor that throws, so the connection is closed here.
  try {
    // The write-ahead log lets readers go on while the writer commits, which the separate read
    // connections depend on.
    Exec("PRAGMA journal_mode = WAL");
    // In WAL mode NORMAL keeps the database consistent after a crash; at worst the last commits before a power
    // loss are lost, never half of one.
    Exec("PRAGMA synchronous = NORMAL");
    Exec("PRAGMA foreign_keys = ON");
    // Once a checkpoint has reset the log, the file shrinks back instead of keeping its largest size.
    Exec("PRAGMA journal_size_limit = 67108864");
    Migrate();
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
  tx_ = std::make_unique<Tx>(db_);
  Exec("PRAGMA wal_autocheckpoint = 0");
  sqlite3_wal_hook(db_, &SqliteStorage::OnWalCommit, this);
  // Each connection to a private in-memory database would see an empty one of its own, so no
  // readers are opened and Read goes through the writer.
  const bool inMemory = path.empty() || path == ":memory:" || path.rfind("file::memory:", 0) == 0;
  for (int i = 0; !inMemory && i < options_.readers; ++i) {
    auto r = std::make_unique<Reader>();
    if (sqlite3_open_v2(path.c_str(), &r->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      sqlite3_close(r->db);
      break;  // the reads go through the connections that did open, or the writer
    }
    sqlite3_busy_timeout(r->db, 5000);
    r->tx = std::make_unique<Tx>(r->db);
    // A borrowed pointer; readers_ owns the object, and moving the unique_ptr there does not
    // change its address.
    idleReaders_.push_back(r.get());
    readers_.push_back(std::move(r));
  }
  NoteWalSize();
  checkpointer_ = std::thread(&SqliteStorage::CheckpointLoop, this);
  writer_ = std::thread(&SqliteStorage::WriterLoop, this);
}

// The writer stops first, because its last commits can still wake the checkpointer through
// OnWalCommit. The connections close after both threads have ended. No Read, Transact or Post may
// still be running or start by then.
SqliteStorage::~SqliteStorage() {
  {
    std::lock_guard lock(queueMutex_);
    // Set under the mutex, so the writer cannot test the flag, miss the change and then go to
    // sleep.
    closing_ = true;
  }
  writerWake_.notify_one();
  if (writer_.joinable()) writer_.join();  // it commits what was still posted
  {
    std::lock_guard lock(checkpointMutex_);
    stopping_ = true;
  }
  checkpointWake_.notify_one();
  if (checkpointer_.joinable()) checkpointer_.join();
  for (auto& r : readers_) {
    r->tx.reset();
    sqlite3_close(r->db);
  }
  tx_.reset();  // finalises the statements before the connection closes
  if (db_) {
    // The last connection to close checkpoints and removes the log.
    sqlite3_close(db_);
  }
}

// Gives 0 when the log file does not exist or its size cannot be read.
int64_t SqliteStorage::WalBytes() const {
  std::error_code ec;
  auto size = std::filesystem::file_size(path_ + "-wal", ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

// Keeps the maximum although the writer and the checkpointer both call it. When the exchange
// fails, seen takes the other thread's value: with now at 20 and another thread storing 30, the
// loop ends and 30 stays.
void SqliteStorage::NoteWalSize() {
  int64_t now = WalBytes();
  int64_t seen = largestWal_.load();
  while (now > seen && !largestWal_.compare_exchange_weak(seen, now)) {
  }
}

// Runs on the writer's thread after a commit; pages is the length of the whole log, not the size
// of that commit. Taking and dropping the mutex before the notify closes the gap in which the
// checkpointer has tested the flag but is not yet asleep, so the wake-up is not lost.
int SqliteStorage::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
  auto* s = static_cast<SqliteStorage*>(self);
  s->walPages_ = pages;
  // Only the commit that makes the checkpoint due wakes the checkpointer; the others stay off its mutex.
  if (pages >= s->options_.checkpointPages && !s->checkpointDue_.exchange(true)) {
    { std::lock_guard lock(s->checkpointMutex_); }
    s->checkpointWake_.notify_one();
  }
  return SQLITE_OK;
}

void SqliteStorage::CheckpointLoop() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return;  // the writer's own bound still keeps the log in check
  }
  sqlite3_busy_timeout(db, 100);
  // A connection opens the log only when it first reads; until then its checkpoints would find no log at all.
  sqlite3_exec(db, "SELECT count(*) FROM schema_version", nullptr, nullptr, nullptr);
  std::unique_lock lock(checkpointMutex_);
  while (true) {
    // A time-out leads to a checkpoint as well, so a log that stays below the threshold is still
    // copied back about every five seconds.
    checkpointWake_.wait_for(lock, std::chrono::seconds(5), [&] { return checkpointDue_.load() || stopping_; });
    if (stopping_) break;
    // Released during the checkpoint and the pause, so a commit that has to take this mutex does
    // not wait for them.
    lock.unlock();
    // Passive: copies what it can without blocking the writer, which starts the log again from its beginning
    // once all of it has been copied back.
    NoteWalSize();
    {
      std::lock_guard run(checkpointRun_);
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }

    // At most a few checkpoints a second, however busy the writer is.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Cleared only after the pause: commits made meanwhile find the flag still set and wake
    // nobody. The next commit over the threshold sets it again, or the time-out above picks the
    // work up.
    checkpointDue_ = false;
    lock.lock();
  }
  lock.unlock();
  sqlite3_close(db);
}

int SqliteStorage::SchemaVersion() { return kSchemaVersion; }

// Runs a script of several statements in one go, as a migration needs, and bypasses the statement
// cache. The message is copied before SQLite's buffer is freed.
void SqliteStorage::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw StorageError("sqlite: " + msg);
  }
}

int SqliteStorage::StoredSchemaVersion() {
  int version = 0;
  Transact([&](StorageTx& tx) {
    auto s = static_cast<Tx&>(tx).Prepare("SELECT version FROM schema_version");
    if (s.Step()) version = static_cast<int>(s.Int(0));
  });
  return version;
}

// BEGIN IMMEDIATE takes the write lock before the version is read, so a second process starting at
// the same time waits and then sees the finished version. The table changes and the new version
// number share one transaction: after a failure the database is as it was.
void SqliteStorage::Migrate() {
  Exec("BEGIN IMMEDIATE");
  try {
    Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    int version = 0;
    {
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v2(db_, "SELECT version FROM schema_version", -1, &s, nullptr) != SQLITE_OK) {
        throw StorageError(std::string("sqlite: ") + sqlite3_errmsg(db_));
      }
      // A new database has no version row. It gets one with 0, and the loop below then runs the
      // entries from the first.
      bool has = sqlite3_step(s) == SQLITE_ROW;
      if (has) version = sqlite3_column_int(s, 0);
      sqlite3_finalize(s);
      if (!has) Exec("INSERT INTO schema_version (version) VALUES (0)");
    }
    if (version > kSchemaVersion) {
      throw StorageError("the database has schema version " + std::to_string(version) +
                         ", newer than this server knows (" + std::to_string(kSchemaVersion) + ")");
    }
    // A database at version 1 runs entries 1 and 2 of the array, which take it to 2 and then to 3.
    for (int v = version; v < kSchemaVersion; ++v) Exec(kMigrations[v]);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "UPDATE schema_version SET version = ?1", -1, &s, nullptr);
    sqlite3_bind_int(s, 1, kSchemaVersion);
    int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) throw StorageError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    Exec("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// Blocks until the job's group has been committed or has failed. The job lives on this stack and
// the queue holds only its address, which works because the function does not return before the
// writer answers. Calling it from inside a callback on the writer's thread would wait for itself
// forever.
void SqliteStorage::Transact(const std::function<void(StorageTx&)>& fn) {
  std::promise<void> done;
  auto answered = done.get_future();
  Job job;
  job.fn = &fn;
  job.done = &done;
  bool wake = false;
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(&job);
    // A writer at work takes the call with its next group; only a sleeping writer needs waking.
    wake = writerIdle_ || writerGathering_;
  }
  if (wake) writerWake_.notify_one();
  // The promise only signals the end; the outcome is in job.failure.
  answered.get();
  if (job.failure) std::rethrow_exception(job.failure);  // what the call threw
}

// Returns before anything is written, so the job is on the heap with its own copy of the function,
// and WriterLoop deletes it. A failure is not reported to anyone, and a crash before the commit
// loses the record. The queue is shared with Transact and runs in order.
void SqliteStorage::Post(std::function<void(StorageTx&)> fn) {
  auto* job = new Job;
  job->owned = std::move(fn);
  job->fn = &job->owned;
  bool wake = false;
  {
    std::lock_guard lock(queueMutex_);
    // Only the first record wakes an idle writer: records wait for company anyway, and waking the writer for
    // each one cost a thread switch per record.
    wake = writerIdle_ && queue_.empty();
    queue_.push_back(job);
  }
  if (wake) writerWake_.notify_one();
}

// Counts what still waits; the group being written has already left the queue.
size_t SqliteStorage::queuedWrites() {
  std::lock_guard lock(queueMutex_);
  return queue_.size();
}

void SqliteStorage::WriterLoop() {
  // At least 1, or the loop would take empty groups and leave the queue as it was.
  const size_t most = static_cast<size_t>(std::max(1, options_.maxGroup));
  // Reads the queue, so call it with queueMutex_ held; the wait predicates below do hold it.
  auto someoneWaits = [&] { return std::any_of(queue_.begin(), queue_.end(), [](const Job* j) { return j->done; }); };
  std::vector<Job*> group;
  std::unique_lock lock(queueMutex_);
  while (true) {
    writerIdle_ = true;
    writerWake_.wait(lock, [&] { return closing_ || !queue_.empty(); });
    writerIdle_ = false;
    if (queue_.empty()) return;  // closing, and every call has had its turn
    if (!closing_ && queue_.size() < most && !someoneWaits()) {
      // Posted records wait a moment for company, so a stream of them costs a commit every few milliseconds, not
      // one each; a call that someone waits for ends the wait at once.
      writerGathering_ = true;
      writerWake_.wait_for(lock, std::chrono::milliseconds(5),
                           [&] { return closing_ || queue_.size() >= most || someoneWaits(); });
      writerGathering_ = false;
    }
    // Everything waiting now goes into one commit: under load the commit is shared by many calls, while a lone
    // call is committed at once.
    while (!queue_.empty() && group.size() < most) {
      group.push_back(queue_.front());
      queue_.pop_front();
    }
    // Callers can queue during the commit, and what they add forms the next group.
    lock.unlock();
    // Callers are answered further down, after the commit, so a Transact that returns normally has
    // its changes committed.
    RunGroup(group);
    BoundLog();  // between two groups: no write runs while the log is restarted
    for (Job* job : group) {
      if (!job->done) {
        delete job;  // a posted record: nobody waits, and the log keeps nothing of it
      } else {
        // A failure stays in the job for its caller to throw: the writer keeps no hold on the exception
        // once the caller is woken, so it is released on the caller's thread.
        job->done->set_value();
      }
    }
    group.clear();
    lock.lock();
  }
}

// Meant for callbacks that do not write: on a read-only connection a write throws. Posted records
// that are not yet committed are not visible. A Read nested in another needs a second reader and
// waits forever when there is just one.
void SqliteStorage::Read(const std::function<void(StorageTx&)>& fn) {
  Reader* r = nullptr;
  {
    std::unique_lock lock(readersMutex_);
    if (readers_.empty()) {
      // Transact blocks, so the lock must go first. On this road the callback runs on the writer's
      // thread.
      lock.unlock();
      Transact(fn);
      return;
    }
    readerFree_.wait(lock, [&] { return !idleReaders_.empty(); });
    r = idleReaders_.back();
    idleReaders_.pop_back();
  }
  // Hands the reader back however the function ends. It is declared before the transaction begins,
  // so its destructor runs after the COMMIT or ROLLBACK and the next borrower gets a connection
  // with no transaction open.
  struct Return {
    SqliteStorage* s;
    Reader* r;
    ~Return() {
      {
        std::lock_guard lock(s->readersMutex_);
        s->idleReaders_.push_back(r);
      }
      s->readerFree_.notify_one();
    }
  } giveBack{this, r};
  // The first SELECT fixes the snapshot, and later ones in the same callback see that state even
  // if the writer commits in between.
  r->tx->Prepare("BEGIN").Run();
  try {
    fn(*r->tx);
  } catch (...) {
    sqlite3_exec(r->db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  r->tx->Prepare("COMMIT").Run();
}

// Lets no exception out; failures are stored in the jobs. If the second of three jobs throws, its
// changes are undone, the first and third are committed, and only the second carries a failure.
void SqliteStorage::RunGroup(std::vector<Job*>& group) {
  std::exception_ptr groupFailure;
  size_t ran = 0;
  try {
    tx_->Prepare("BEGIN IMMEDIATE").Run();
    try {
      for (; ran < group.size(); ++ran) {
        Job* job = group[ran];
        tx_->Prepare("SAVEPOINT call").Run();
        try {
          (*job->fn)(*tx_);
          tx_->Prepare("RELEASE call").Run();
        } catch (...) {
          job->failure = std::current_exception();
          // Some failures (a full disk, an I/O error) end the whole transaction; the rest of the group then
          // cannot be kept and fails with it.
          if (sqlite3_get_autocommit(db_)) throw;
          // ROLLBACK TO undoes the job's changes but leaves the savepoint standing, so the RELEASE
          // is needed too; without it the next job's savepoint would nest inside this one.
          tx_->Prepare("ROLLBACK TO call").Run();
          tx_->Prepare("RELEASE call").Run();
        }
      }
      tx_->Prepare("COMMIT").Run();
    } catch (...) {
      // The result is ignored because SQLite may already have ended the transaction by itself.
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    commits_.fetch_add(1, std::memory_order_relaxed);
    // Includes jobs whose own changes were rolled back, since it adds the size of the group.
    committedCalls_.fetch_add(static_cast<int64_t>(group.size()), std::memory_order_relaxed);
  } catch (...) {
    groupFailure = std::current_exception();
  }
  if (groupFailure) {
    // Also reaches jobs that had run without error, because nothing of the group was kept, and
    // replaces any failure a job had of its own.
    for (Job* job : group) job->failure = groupFailure;
  }
}

void SqliteStorage::BoundLog() {
  if (walPages_.load() < options_.walLimitPages) return;
  // Under a sustained load the log is never found fully copied back, so it never starts again from its
  // beginning: between two groups the writer copies the rest itself (the checkpointer has done most of it) and
  // restarts the log. Readers go on meanwhile. A checkpoint already under way would make this one give up at
  // once: wait for it instead.
  std::lock_guard run(checkpointRun_);
  NoteWalSize();
  // RESTART also waits for readers that still use the log, for as long as the busy time-out
  // allows. When it fails, walPages_ keeps its value and the next group tries again.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) == SQLITE_OK) {
    walPages_ = 0;
  }
}

}  // namespace backend
