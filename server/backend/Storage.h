#pragma once
// The backend's storage, behind one interface so that another database can serve later. Every backend call
// runs as one transaction: Storage::Transact hands the call a StorageTx and commits when the call returns
// (rolls back when it throws).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace backend {

struct PlayerRow {
  int64_t id = 0;        // storage key; never leaves the server
  std::string playerId;  // the public player id
  std::string customId;
  std::string secretHash;
  std::optional<std::string> displayName;
  int64_t createdAt = 0;
  int64_t lastLoginDay = -1;  // UTC day of the last login; -1 before the first
  bool banned = false;
  std::string deviceTag;
  int64_t deviceSeenAt = 0;
};

struct SessionRow {
  int64_t player = 0;
  int64_t expiresAt = 0;
};

struct Balance {
  int64_t rb = 0;  // paid rubies
  int64_t fr = 0;  // free rubies
};

struct LedgerRow {
  int64_t player = 0;
  std::string reason;
  int64_t deltaRb = 0;
  int64_t deltaFr = 0;
  std::string ref;
  int64_t at = 0;
};

struct PurchaseRow {
  std::string transactionId;
  int64_t player = 0;  // 0 once the buyer's account was erased
  std::string productId;
  int64_t amount = 0;
  int64_t at = 0;
};

struct SaveRow {
  std::string json;
  double totalMs = 0;
  int64_t updatedAt = 0;
};

struct ScoreRow {
  int64_t player = 0;
  std::string name;  // the player's display name ("" when none)
  int64_t score = 0;
  std::string meta;
  int64_t updatedAt = 0;
};

struct MailRow {
  int64_t id = 0;
  int64_t player = 0;
  int64_t messageIndex = 0;
  int64_t rankIndex = 0;
  std::string itemCode;
  int64_t itemValue = 0;
  int64_t expiresAt = 0;
  int64_t createdAt = 0;
  bool listed = false;  // sent to the player by the last mail list
};

class StorageTx {
 public:
  virtual ~StorageTx() = default;

  // Players. SetDisplayName returns false when another player holds the same name key.
  virtual std::optional<PlayerRow> FindPlayerByCustomId(const std::string& customId) = 0;
  virtual std::optional<PlayerRow> FindPlayer(int64_t id) = 0;
  virtual std::optional<PlayerRow> FindPlayerByPlayerId(const std::string& playerId) = 0;
  virtual int64_t CreatePlayer(const std::string& playerId, const std::string& customId, const std::string& secretHash,
                               int64_t now) = 0;
  virtual void SetLastLoginDay(int64_t player, int64_t day) = 0;
  virtual bool SetDisplayName(int64_t player, const std::string& name, const std::string& nameKey) = 0;
  virtual void SetDevice(int64_t player, const std::string& tag, int64_t now) = 0;
  // Erases every row of the player; purchases keep their transaction id (so a replay grants nothing) but lose the
  // player.
  virtual void ErasePlayer(int64_t player) = 0;
  // The operator's ban; a ban also ends every session the account holds.
  virtual void SetBanned(int64_t player, bool banned) = 0;

  // Sessions, by the hash of the ticket.
  virtual void PutSession(const std::string& ticketHash, int64_t player, int64_t expiresAt) = 0;
  virtual std::optional<SessionRow> FindSession(const std::string& ticketHash) = 0;
  virtual void ExtendSession(const std::string& ticketHash, int64_t expiresAt) = 0;
  virtual void PurgeSessions(int64_t now) = 0;

  // Read-only user data and title data.
  virtual std::map<std::string, std::string> ReadOnlyData(int64_t player) = 0;
  virtual void SetReadOnly(int64_t player, const std::string& key, const std::string& value) = 0;
  virtual std::map<std::string, std::string> TitleData() = 0;
  virtual void ReplaceTitleData(const std::map<std::string, std::string>& data) = 0;

  // Wallet, ledger and the rubies owed by server records (mail taken, attendance claimed).
  virtual Balance GetBalance(int64_t player) = 0;
  virtual void SetBalance(int64_t player, const Balance& balance) = 0;
  virtual void AddLedger(const LedgerRow& row) = 0;
  // Sum of the credits (deltaRb + deltaFr) under the reason since the given time.
  virtual int64_t SumCredits(int64_t player, const std::string& reason, int64_t since) = 0;
  virtual int64_t GetOwed(int64_t player, const std::string& pool) = 0;
  virtual void SetOwed(int64_t player, const std::string& pool, int64_t amount) = 0;

  // Purchases.
  virtual std::optional<PurchaseRow> FindPurchase(const std::string& transactionId) = 0;
  virtual void AddPurchase(const PurchaseRow& row) = 0;

  // The server copy of the progress record; PutSave keeps the replaced copy as the previous one.
  virtual std::optional<SaveRow> GetSave(int64_t player) = 0;
  virtual void PutSave(int64_t player, const SaveRow& row) = 0;

  // Leaderboards by board and period (the UTC day for the daily boards, 0 for the lasting one).
  virtual std::optional<ScoreRow> GetScore(const std::string& board, int64_t period, int64_t player) = 0;
  virtual void PutScore(const std::string& board, int64_t period, const ScoreRow& row) = 0;
  // Best first; equal scores in the order they were reached.
  virtual std::vector<ScoreRow> TopScores(const std::string& board, int64_t period, int limit) = 0;
  // How many rows rank before this one.
  virtual int64_t CountAhead(const std::string& board, int64_t period, const ScoreRow& row) = 0;
  virtual void PurgeScoresBefore(const std::string& board, int64_t period) = 0;

  // Mail.
  virtual int64_t AddMail(const MailRow& row) = 0;
  virtual std::vector<MailRow> ListMail(int64_t player, int64_t now) = 0;  // unexpired, newest first
  virtual void MarkMailListed(int64_t mailId) = 0;
  virtual std::optional<MailRow> FindMail(int64_t player, int64_t mailId) = 0;
  virtual void DeleteMail(int64_t mailId) = 0;
  virtual void PurgeExpiredMail(int64_t now) = 0;

  // Account deletion.
  virtual std::optional<int64_t> DeletionDeadline(int64_t player) = 0;
  virtual void SetDeletion(int64_t player, int64_t requestedAt, int64_t deadline) = 0;
  virtual void ClearDeletion(int64_t player) = 0;
  virtual std::vector<int64_t> DueDeletions(int64_t now) = 0;

  // Keys that lead to a player: device and game-services logins (by the digest of the credential), the
  // devices the reward server knows, the reward claims made. Namespaced; one player per key.
  virtual std::optional<int64_t> FindBinding(const std::string& ns, const std::string& key) = 0;
  virtual void PutBinding(const std::string& ns, const std::string& key, int64_t player, int64_t now) = 0;
  virtual void DeleteBinding(const std::string& ns, const std::string& key) = 0;

  // Player events and the record of cloud-function calls.
  virtual void AddEvent(int64_t player, const std::string& name, const std::string& body, int64_t now) = 0;
  virtual void PurgeEventsBefore(int64_t time) = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;
  // Runs fn in one transaction and returns once it is committed; what fn threw is rethrown and none of its
  // writes stay. Write transactions never interleave.
  virtual void Transact(const std::function<void(StorageTx&)>& fn) = 0;
  // Runs fn on a consistent snapshot that it may only read (a write throws). Reads run beside each other and
  // beside the writer.
  virtual void Read(const std::function<void(StorageTx&)>& fn) { Transact(fn); }
  // Queues a write that nobody waits for (records kept for the operator); a failure loses only that record.
  virtual void Post(std::function<void(StorageTx&)> fn) { Transact(fn); }
};

}  // namespace backend
