#pragma once
// The game backend service without any transport: accounts, sessions, display names, title and read-only user
// data, the ruby wallet, purchases, leaderboards, mail, account deletion and the cloud functions the game calls.
// The game embeds it and calls Handle directly; td-server puts it behind HTTP (BackendHttpServer). Handle may
// be called from many threads at once.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/backend/Clock.h"
#include "server/backend/ProductTable.h"
#include "server/backend/Protocol.h"
#include "server/backend/RubyRules.h"
#include "server/backend/Storage.h"

namespace backend {

struct BackendConfig {
  // Where the first start finds the title data ("Shop_Prob.json", "DailyQuest.json", "AttendanceStep.json") and
  // the server tables ("RubyRules.json", "Products.json").
  std::filesystem::path dataDir;
  int64_t deletionGraceSeconds = 7 * kSecondsPerDay;
  // A ticket lives this long after its last use (renewed once half of it has passed), so a game left running
  // overnight keeps its session.
  int64_t sessionLifetimeSeconds = 7 * kSecondsPerDay;
  int64_t defaultMailLifetimeSeconds = 30 * kSecondsPerDay;
  size_t maxSaveBytes = 256 * 1024;
  size_t maxEventBytes = 8 * 1024;
  int64_t eventRetentionSeconds = 90 * kSecondsPerDay;
  bool pvpOpen = true;
  bool maintenance = false;      // "StartLoadData" refuses while set
  std::string minClientVersion;  // empty: every version may play
  int64_t deviceOverlapSeconds = 60;
  // Operator credential for SendMail; empty switches the operator calls off.
  std::string adminKey;
  // The key the store's receipts are signed with (eng::StoreReceipt); without one of at least 32 characters no
  // purchase is granted.
  std::string storeKey;
  std::function<void(const std::string&)> log;  // warnings; stderr when empty
};

// The reward server's campaign: what a device claiming for this game is paid, once. Read from
// "RewardCampaign.json" of the data folder ({"campaign": text, "gameId": text, "rubies": int}); without one
// every claim answers -1.
struct RewardCampaign {
  std::string campaign;
  std::string gameId;
  int64_t rubies = 0;
};

class Backend {
 public:
  Backend(std::shared_ptr<Storage> storage, std::shared_ptr<const Clock> clock, BackendConfig config);

  Response Handle(const Request& request);

  // Replaces the whole title data with the object's entries (texts stay texts; other JSON values are kept as
  // their JSON text). Returns false, changing nothing, when the object is not one.
  static bool ImportTitleData(Storage& storage, const nlohmann::json& data, std::string* error);
  // Seeds the title data from dir when the store holds none yet. Returns the number of keys written.
  static int SeedTitleData(Storage& storage, const std::filesystem::path& dir,
                           const std::function<void(const std::string&)>& log);

  // The reward server's claim ("idx" the device's short id, "gameid" the game): the campaign's rubies the first
  // time the device and its account claim it (recorded as owed to the account, which the game's "Reward_UUID"
  // credit then collects), -1 afterwards, for a device no account has bound and for another game.
  int64_t ClaimReward(const std::string& idx, const std::string& gameid);
  const std::optional<RewardCampaign>& rewardCampaign() const { return campaign_; }

  const RubyRules& rubyRules() const { return rubyRules_; }
  const ProductTable& products() const { return products_; }

 private:
  // What one authorised call works with: its transaction, the caller (from the session, never from the body) and
  // the time of the call.
  struct Ctx {
    StorageTx& tx;
    PlayerRow player;
    int64_t now;
    bool readOnly = false;  // a read snapshot: the call must not write
  };
  using CloudFn = nlohmann::json (Backend::*)(Ctx&, const nlohmann::json&);

  void Warn(const std::string& text) const;
  void SweepIfDue(int64_t now);
  void EraseDueAccounts(StorageTx& tx, int64_t now);

  Response SignIn(const Request& r, int64_t now);
  Response SignInWithDevice(const Request& r, int64_t now);
  Response SignInWithPlatform(const Request& r, int64_t now);
  // The session and profile of a login that found (or made) its player.
  Response IssueSession(StorageTx& tx, PlayerRow player, bool created, int64_t now);
  // A login by a bound key: finds the player bound to it, or makes one without a secret when asked.
  Response SignInByBinding(const std::string& ns, const std::string& credential, bool create, int64_t now);
  Response LinkPlatform(Ctx& ctx, const nlohmann::json& body);
  Response BindDevice(Ctx& ctx, const nlohmann::json& body);
  Response Authorised(const Request& r, int64_t now);
  // Calls that only read: served by the storage's read connections.
  static bool IsReadOnly(const Request& r);
  Response Dispatch(Ctx& ctx, const Request& r);
  Response SetDisplayName(Ctx& ctx, const nlohmann::json& body);
  Response RecordEvent(Ctx& ctx, const nlohmann::json& body);
  Response ReadGameData(Ctx& ctx, const nlohmann::json& body);
  Response ReadPlayerData(Ctx& ctx, const nlohmann::json& body);
  Response ReadBalances(Ctx& ctx);
  Response ListProducts(Ctx& ctx);
  Response ServerTime(Ctx& ctx);
  Response ReadLeaderboard(Ctx& ctx, const nlohmann::json& body);
  Response CallFunction(Ctx& ctx, const nlohmann::json& body);
  Response GrantPurchase(Ctx& ctx, const Request& r);
  Response SendMail(const Request& r, int64_t now);

  // Cloud functions (CloudFunctions.cpp).
  void RegisterCloudFunctions();
  nlohmann::json StartLoadData(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json SaveToUserInternal(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json AddRuby(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json UseRuby(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json GetMultiPlayCheck(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json RegistDeletePlayerAccount(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json CancelDeletePlayerAccount(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json JoinToCheckDeletePlayerAccount(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json LoadLeaderBoard(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json LoadLeaderBoardData(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json PostToTotalLeaderboard(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json PostToPvpLeaderboard(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json PostToInfinityLeaderboard(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json UpdateServerLeaderBoard(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json GetMailList(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json DeleteOpenMail(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json DeleteAllMail(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json PutAttendanceStepReward(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json ConnectChecker(Ctx& ctx, const nlohmann::json& p);
  nlohmann::json CheckPing(Ctx& ctx, const nlohmann::json& p);

  nlohmann::json LeaderboardReply(Ctx& ctx, const std::string& board, int64_t count);
  bool PostScore(Ctx& ctx, const std::string& board, const std::string& scoreText, const std::string& meta);
  nlohmann::json BalanceReply(Ctx& ctx, bool error);

  std::shared_ptr<Storage> storage_;
  std::shared_ptr<const Clock> clock_;
  BackendConfig config_;
  RubyRules rubyRules_;
  ProductTable products_;
  std::optional<RewardCampaign> campaign_;
  std::unordered_map<std::string, CloudFn> cloud_;
  std::atomic<int64_t> lastSweep_{-1};  // -1: never swept
};

}  // namespace backend
