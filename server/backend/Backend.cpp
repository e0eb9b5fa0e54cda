/*
 * Answers the game's server calls, from sign-in to operator mail, against one `Storage` and one
 * `Clock`. `Handle` is the entry: it filters unknown calls, runs a periodic clean-up, then sends
 * sign-in and mail to their own methods and the rest to `Authorised`, which checks the session
 * ticket. `Authorised` opens a read or a write transaction, wraps it in a `Ctx` and lets
 * `Dispatch` pick the handler, so those handlers work inside a transaction that is already open. A
 * client signs in first, since that call issues the ticket. Ruby rules and products are read once,
 * in the constructor.
 */
#include "server/backend/Backend.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/JsonText.h"
#include "engine/platform/StoreReceipt.h"
#include "server/backend/DisplayName.h"
#include "server/backend/Secrets.h"

namespace backend {

using nlohmann::json;

namespace {

const char* const kTitleDataKeys[] = {"Shop_Prob", "DailyQuest", "AttendanceStep"};
constexpr int64_t kSweepIntervalSeconds = 60;

// False means the file could not be opened. An empty file counts as read and gives an empty text,
// which is left to the JSON step to judge.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::optional<json> ReadJsonFile(const std::filesystem::path& path, std::string* error) {
  std::string text;
  if (!ReadFile(path, text)) {
    if (error) *error = "cannot read " + path.string();
    return std::nullopt;
  }
  json j = eng::ParseJsonOrDiscarded(text);
  if (j.is_discarded()) {
    if (error) *error = path.string() + " is not valid JSON";
    return std::nullopt;
  }
  return j;
}

// Lengths are counted in bytes: a Hangul syllable takes three in UTF-8, so a limit of 128 admits
// 42 of them. The loop variable must be unsigned, because with a signed char the bytes from 0x80
// up would be negative, fall under 0x20 and get all non-ASCII text refused.
bool IsPlainText(const std::string& s, size_t minLen, size_t maxLen) {
  if (s.size() < minLen || s.size() > maxLen) return false;
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// The cast matters: `std::isalnum` is undefined for negative values, which a plain char can hold
// for non-ASCII bytes.
bool IsName(const std::string& s, size_t maxLen) {
  if (s.empty() || s.size() > maxLen) return false;
  for (char c : s) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

// Returns a pointer into `body`, not a copy, so it is valid only while the body lives unchanged. A
// missing field and one of another type both give null, and callers answer both with the same
// refusal.
const std::string* StringField(const json& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_string()) return nullptr;
  return it->get_ptr<const std::string*>();
}

// Filters a key-value map by the optional "keys" array of a request.
json SelectKeys(const std::map<std::string, std::string>& data, const json& body) {
  // Starts as an object so that an empty result is sent as {} and not as null.
  json out = json::object();
  auto keys = body.find("keys");
  if (keys == body.end() || !keys->is_array()) {
    for (const auto& [k, v] : data) out[k] = v;
    return out;
  }
  // Entries that are not texts, and keys that are not stored, are skipped without an error. An
  // empty array therefore gives an empty object, while a missing or non-array "keys" gives
  // everything.
  for (const auto& k : *keys) {
    if (!k.is_string()) continue;
    auto it = data.find(k.get<std::string>());
    if (it != data.end()) out[it->first] = it->second;
  }
  return out;
}

json CurrencyJson(const Balance& b) { return json{{"RB", b.rb}, {"FR", b.fr}}; }

// The parts of the profile a login asks for; every part when it asks nothing.
struct ProfileParts {
  bool readOnly = true, title = true, account = true;
  // Unset means every key of that part; a set that is present but empty means no key at all.
  std::optional<std::set<std::string>> readOnlyKeys, titleKeys;
};

// The refusal text in `ReadProfileParts` spells out this number as well, so change both together.
constexpr size_t kMaxInfoKeys = 64;

// Reads the login's "info"; the refusal text when it is not well formed.
std::optional<std::string> ReadProfileParts(const json& body, ProfileParts& out) {
  auto info = body.find("info");
  if (info == body.end()) return std::nullopt;
  if (!info->is_object()) return "info must be an object";
  // A flag left out of a given "info" turns its part off. The true defaults of `ProfileParts`
  // therefore survive only when the login sends no "info" at all.
  auto flag = [&](const char* key, bool& value) -> std::optional<std::string> {
    auto it = info->find(key);
    if (it == info->end()) {
      value = false;
      return std::nullopt;
    }
    if (!it->is_boolean()) return std::string("info.") + key + " must be a boolean";
    value = it->get<bool>();
    return std::nullopt;
  };
  auto keys = [&](const char* key, std::optional<std::set<std::string>>& value) -> std::optional<std::string> {
    auto it = info->find(key);
    if (it == info->end()) return std::nullopt;
    if (!it->is_array() || it->size() > kMaxInfoKeys)
      return std::string("info.") + key + " must be a list of at most 64 keys";
    std::set<std::string> set;
    for (const auto& k : *it) {
      if (!k.is_string() || !IsPlainText(k.get<std::string>(), 1, 128))
        return std::string("info.") + key + " must hold texts of 1 to 128 characters";
      set.insert(k.get<std::string>());
    }
    value = std::move(set);
    return std::nullopt;
  };
  // The braces evaluate all five in the order written, and the first refusal is returned. For
  // example, {"readOnlyData": true, "readOnlyKeys": ["isNewDay"]} passes all five, leaves `title`
  // and `account` false, and makes the login return just that one read-only value.
  for (auto e : {flag("readOnlyData", out.readOnly), flag("titleData", out.title), flag("accountInfo", out.account),
                 keys("readOnlyKeys", out.readOnlyKeys), keys("titleKeys", out.titleKeys)})
    if (e) return e;
  return std::nullopt;
}

json PickKeys(const std::map<std::string, std::string>& data, const std::optional<std::set<std::string>>& keys) {
  json out = json::object();
  for (const auto& [k, v] : data)
    if (!keys || keys->count(k)) out[k] = v;
  return out;
}

}  // namespace

// A missing or refused data file does not stop the server: it leaves that table as it was
// default-built and logs the consequence. The body must use the members `storage_` and `config_`,
// because the parameters have already been moved from.
Backend::Backend(std::shared_ptr<Storage> storage, std::shared_ptr<const Clock> clock, BackendConfig config)
    : storage_(std::move(storage)), clock_(std::move(clock)), config_(std::move(config)) {
  std::string error;
  if (auto j = ReadJsonFile(config_.dataDir / "RubyRules.json", &error)) {
    if (auto rules = RubyRules::Parse(*j, &error)) {
      rubyRules_ = std::move(*rules);
    } else {
      Warn("ruby rules refused, every capped ruby credit will be refused: " + error);
    }
  } else {
    Warn("no ruby rules, every capped ruby credit will be refused: " + error);
  }
  if (auto j = ReadJsonFile(config_.dataDir / "Products.json", &error)) {
    if (auto table = ProductTable::Parse(*j, &error)) {
      products_ = std::move(*table);
    } else {
      Warn("product table refused, no purchase can be granted: " + error);
    }
  } else {
    Warn("no product table, no purchase can be granted: " + error);
  }
  SeedTitleData(
      *storage_, config_.dataDir,
      config_.log ? config_.log : [](const std::string& s) { std::cerr << "backend: " << s << "\n"; });
  RegisterCloudFunctions();
}

void Backend::Warn(const std::string& text) const {
  if (config_.log) {
    config_.log(text);
  } else {
    std::cerr << "backend: " << text << "\n";
  }
}

// Fills the title data only when storage has none, so values imported by an operator are not
// overwritten at the next start. Check and write share one transaction. A file that cannot be read
// is logged and skipped, and the others are still stored. Returns how many keys were written, 0
// when data was already there.
int Backend::SeedTitleData(Storage& storage, const std::filesystem::path& dir,
                           const std::function<void(const std::string&)>& log) {
  int written = 0;
  storage.Transact([&](StorageTx& tx) {
    if (!tx.TitleData().empty()) return;
    std::map<std::string, std::string> data;
    for (const char* key : kTitleDataKeys) {
      std::string error;
      auto j = ReadJsonFile(dir / (std::string(key) + ".json"), &error);
      if (!j) {
        if (log) log("title data " + std::string(key) + " not seeded: " + error);
        continue;
      }
      data[key] = j->dump();
    }
    if (!data.empty()) tx.ReplaceTitleData(data);
    written = static_cast<int>(data.size());
  });
  return written;
}

// Texts are stored as they are and other values as their JSON text: {"a": "x", "b": [1, 2]} stores
// x under a and [1,2] under b. The map handed over is the complete new set, not a patch to the old
// one.
bool Backend::ImportTitleData(Storage& storage, const json& data, std::string* error) {
  if (!data.is_object()) {
    if (error) *error = "title data must be a JSON object of keys and values";
    return false;
  }
  std::map<std::string, std::string> map;
  for (const auto& [k, v] : data.items()) map[k] = v.is_string() ? v.get<std::string>() : v.dump();
  storage.Transact([&](StorageTx& tx) { tx.ReplaceTitleData(map); });
  return true;
}

// Runs in the caller's transaction, so a sign-in can erase due accounts and look up its own in one
// step.
void Backend::EraseDueAccounts(StorageTx& tx, int64_t now) {
  for (int64_t player : tx.DueDeletions(now)) tx.ErasePlayer(player);
}

// Runs on the thread of whichever call finds the clean-up due. With a last sweep at 1000, a call
// at 1059 returns and one at 1060 sweeps. A negative stamp, or a clock that has gone backwards,
// also counts as due.
void Backend::SweepIfDue(int64_t now) {
  int64_t last = lastSweep_.load();
  if (last >= 0 && now >= last && now - last < kSweepIntervalSeconds) return;
  // The stamp is claimed before the work starts, so concurrent calls cannot sweep twice. If the
  // transaction then throws, the next attempt waits for a full interval.
  if (!lastSweep_.compare_exchange_strong(last, now)) return;  // another thread sweeps
  storage_->Transact([&](StorageTx& tx) {
    EraseDueAccounts(tx, now);
    tx.PurgeSessions(now);
    tx.PurgeExpiredMail(now);
    tx.PurgeEventsBefore(now - config_.eventRetentionSeconds);
    // The daily boards keep yesterday for late readers; older days go.
    int64_t day = UtcDay(now);
    tx.PurgeScoresBefore("PvpRank", day - 1);
    tx.PurgeScoresBefore("InfinityRank", day - 1);
  });
}

Response Backend::Handle(const Request& r) {
  // A new call has to be added here and also to `Dispatch`, or to the branches below if it needs
  // no session. Being in only one of the places leaves it answered as unknown.
  static const std::set<std::string> kApis = {
      api::kSignIn,        api::kSetDisplayName, api::kRecordEvent,   api::kReadGameData,    api::kReadPlayerData,
      api::kReadBalances,  api::kListProducts,   api::kServerTime,    api::kReadLeaderboard, api::kCallFunction,
      api::kGrantPurchase, api::kSendMail,       api::kSessionPlayer,
  };
  if (!kApis.count(r.api)) return Response::Error(ErrorCode::kUnknownCall, "unknown call: " + eng::CutUtf8(r.api, 64));
  if (!r.body.is_object()) return Response::Error(ErrorCode::kInvalidRequest, "the request body must be an object");
  // The time is read once, so expiry checks, day changes and stored timestamps within one call all
  // agree.
  const int64_t now = clock_->Now();
  try {
    SweepIfDue(now);
    if (r.api == api::kSignIn) return SignIn(r, now);
    if (r.api == api::kSendMail) return SendMail(r, now);
    return Authorised(r, now);
  } catch (const std::exception& e) {
    // The cause goes to the log only; the client gets a general error. Handlers can therefore let
    // storage and JSON exceptions pass through to here.
    Warn("call " + eng::CutUtf8(r.api, 64) + " failed: " + e.what());
    return Response::Error(ErrorCode::kInternal, "the server could not complete the call");
  }
}

// All fields are checked before the transaction opens, so a malformed request costs no write. An
// unknown account id creates an account bound to the secret that was sent, unless "create" is
// false; later sign-ins must bring the same secret.
Response Backend::SignIn(const Request& r, int64_t now) {
  const std::string* customId = StringField(r.body, "account");
  const std::string* secret = StringField(r.body, "secret");
  if (!customId || !IsPlainText(*customId, 1, 128)) {
    return Response::Error(ErrorCode::kInvalidRequest, "account must be a text of 1 to 128 characters");
  }
  if (!secret || !IsPlainText(*secret, 16, 256)) {
    return Response::Error(ErrorCode::kInvalidRequest, "secret must be a text of 16 to 256 characters");
  }
  bool create = true;
  if (auto it = r.body.find("create"); it != r.body.end()) {
    if (!it->is_boolean()) return Response::Error(ErrorCode::kInvalidRequest, "create must be a boolean");
    create = it->get<bool>();
  }
  ProfileParts parts;
  if (auto refused = ReadProfileParts(r.body, parts)) return Response::Error(ErrorCode::kInvalidRequest, *refused);
  const std::string secretHash = Digest(*secret);
  Response out;
  storage_->Transact([&](StorageTx& tx) {
    // An account whose grace period ran out is erased before anything looks it up, so the login makes a fresh one.
    EraseDueAccounts(tx, now);
    auto player = tx.FindPlayerByCustomId(*customId);
    bool created = false;
    if (!player) {
      if (!create) {
        out = Response::Error(ErrorCode::kAccountNotFound, "no account has this id");
        return;
      }
      int64_t id = tx.CreatePlayer(RandomHex(8), *customId, secretHash, now);
      tx.SetBalance(id, Balance{});
      // Read back so that the steps below treat a new account and an existing one alike.
      player = tx.FindPlayer(id);
      created = true;
    } else if (!ConstantTimeEqual(secretHash, player->secretHash)) {
      out = Response::Error(ErrorCode::kWrongSecret, "the secret does not belong to this account");
      return;
    }
    // Comes after the secret check, so a caller with the wrong secret is told only that and does
    // not learn of the ban.
    if (player->banned) {
      out = Response::Error(ErrorCode::kAccountBanned, "the account is banned");
      return;
    }
    const int64_t day = UtcDay(now);
    // Compares with the day loaded before `SetLastLoginDay` runs: a last login on day 20000 and a
    // sign-in on day 20001 store "1", and a second sign-in that day stores "0". These values are
    // written before the profile is read below, so the same reply already carries them.
    tx.SetReadOnly(player->id, "isNewDay", player->lastLoginDay < day ? "1" : "0");
    tx.SetReadOnly(player->id, "isForLogin", IsoUtc(now));
    tx.SetLastLoginDay(player->id, day);
    const std::string ticket = RandomHex(32);
    // Storage receives only the digest of the ticket, and `Authorised` hashes what the client
    // sends to find the session. The ticket itself leaves the server in this reply alone.
    tx.PutSession(Digest(ticket), player->id, now + config_.sessionLifetimeSeconds);

    json profile = json::object();
    if (parts.readOnly) profile["playerData"] = PickKeys(tx.ReadOnlyData(player->id), parts.readOnlyKeys);
    if (parts.title) profile["gameData"] = PickKeys(tx.TitleData(), parts.titleKeys);
    if (parts.account) profile["displayName"] = player->displayName ? json(*player->displayName) : json(nullptr);
    out = Response::Ok(json{
        {"playerId", player->playerId}, {"ticket", ticket}, {"created", created}, {"profile", std::move(profile)}});
  });
  return out;
}

// Decides whether `Authorised` may use a read transaction. A cloud function belongs in this list
// only if its handler writes nothing through its `Ctx`. An unlisted or unnamed function goes to
// the writer, which is slower but correct, and `CallFunction` refuses it there if it does not
// exist.
bool Backend::IsReadOnly(const Request& r) {
  static const std::set<std::string> kReadCalls = {api::kReadGameData,   api::kReadPlayerData, api::kReadBalances,
                                                   api::kSessionPlayer,  api::kListProducts,   api::kServerTime,
                                                   api::kReadLeaderboard};
  static const std::set<std::string> kReadFunctions = {
      "StartLoadData", "GetMultiPlayCheck", "joinToCheckDeletePlayerAccount", "LoadLeaderBoard", "LoadLeaderBoardData"};
  if (kReadCalls.count(r.api)) return true;
  if (r.api != api::kCallFunction) return false;
  const std::string* name = StringField(r.body, "function");
  return name && kReadFunctions.count(*name);
}

// Admits the caller and runs the handler in the same transaction, so a session or an account
// cannot vanish between the check and the work. Refusals travel through `out`, because a return
// inside the lambda ends only the lambda.
Response Backend::Authorised(const Request& r, int64_t now) {
  if (r.ticket.empty()) return Response::Error(ErrorCode::kNotAuthenticated, "the call needs a session ticket");
  // Bounds the input before it is hashed.
  if (r.ticket.size() > 256) return Response::Error(ErrorCode::kNotAuthenticated, "the session ticket is not valid");
  const std::string ticketHash = Digest(r.ticket);
  Response out;
  // What every call checks first; false when `out` already holds the refusal.
  auto admit = [&](StorageTx& tx, std::optional<PlayerRow>& player, bool& renew) {
    auto session = tx.FindSession(ticketHash);
    // A session is already dead in the second it expires.
    if (!session || session->expiresAt <= now) {
      out = Response::Error(ErrorCode::kNotAuthenticated, "the session ticket is not valid or has expired");
      return false;
    }
    player = tx.FindPlayer(session->player);
    if (!player) {
      out = Response::Error(ErrorCode::kNotAuthenticated, "the session's account no longer exists");
      return false;
    }
    // The ban ends the account's sessions; this also stops one set straight in the database at the next call.
    if (player->banned) {
      out = Response::Error(ErrorCode::kAccountBanned, "the account is banned");
      return false;
    }
    // A session in use lives on; renewing only past half its life keeps this off most calls.
    renew = session->expiresAt - now < config_.sessionLifetimeSeconds / 2;
    return true;
  };

  if (IsReadOnly(r)) {
    bool needsWriter = false;
    storage_->Read([&](StorageTx& tx) {
      std::optional<PlayerRow> player;
      bool renew = false;
      if (!admit(tx, player, renew)) return;
      if (renew) {
        needsWriter = true;  // the renewal is a write: the call goes to the writer instead
        return;
      }
      Ctx ctx{tx, std::move(*player), now, true};
      out = Dispatch(ctx, r);
    });
    // A refusal ends here too, because `needsWriter` is set only for an admitted caller. Otherwise
    // the block below starts over and runs `admit` again, since the session or the account may
    // have changed between the two transactions.
    if (!needsWriter) return out;
  }
  storage_->Transact([&](StorageTx& tx) {
    std::optional<PlayerRow> player;
    bool renew = false;
    if (!admit(tx, player, renew)) return;
    if (renew) tx.ExtendSession(ticketHash, now + config_.sessionLifetimeSeconds);
    // The last field tells `CallFunction` whether it may write the call's record through this
    // transaction.
    Ctx ctx{tx, std::move(*player), now, false};
    out = Dispatch(ctx, r);
  });
  return out;
}

Response Backend::Dispatch(Ctx& ctx, const Request& r) {
  const std::string& a = r.api;
  if (a == api::kCallFunction) return CallFunction(ctx, r.body);
  if (a == api::kSetDisplayName) return SetDisplayName(ctx, r.body);
  if (a == api::kRecordEvent) return RecordEvent(ctx, r.body);
  if (a == api::kReadGameData) return ReadGameData(ctx, r.body);
  if (a == api::kReadPlayerData) return ReadPlayerData(ctx, r.body);
  if (a == api::kReadBalances) return ReadBalances(ctx);
  if (a == api::kListProducts) return ListProducts(ctx);
  if (a == api::kServerTime) return ServerTime(ctx);
  if (a == api::kSessionPlayer) return Response::Ok(json{{"playerId", ctx.player.playerId}});
  if (a == api::kReadLeaderboard) return ReadLeaderboard(ctx, r.body);
  if (a == api::kGrantPurchase) return GrantPurchase(ctx, r);
  return Response::Error(ErrorCode::kUnknownCall, "unknown call: " + eng::CutUtf8(a, 64));
}

// The name is kept as the player typed it, while the key derived from it is passed along with it
// for storage to judge whether the name is taken.
Response Backend::SetDisplayName(Ctx& ctx, const json& body) {
  const std::string* name = StringField(body, "name");
  if (!name) return Response::Error(ErrorCode::kInvalidRequest, "name must be a text");
  auto key = DisplayNameKey(*name);
  if (!key) {
    return Response::Error(ErrorCode::kInvalidName,
                           "a display name has 3 to 10 letters or digits (Latin, Hangul, kana)");
  }
  if (!ctx.tx.SetDisplayName(ctx.player.id, *name, *key)) {
    return Response::Error(ErrorCode::kNameNotAvailable, "the display name is taken");
  }
  return Response::Ok(json{{"name", *name}});
}

Response Backend::RecordEvent(Ctx& ctx, const json& body) {
  const std::string* name = StringField(body, "name");
  if (!name || !IsName(*name, 64)) {
    return Response::Error(ErrorCode::kInvalidRequest, "name must be 1 to 64 letters, digits or underscores");
  }
  json eventBody = json::object();
  if (auto it = body.find("body"); it != body.end() && !it->is_null()) {
    if (!it->is_object()) return Response::Error(ErrorCode::kInvalidRequest, "body must be an object");
    eventBody = *it;
  }
  // The limit applies to the text as it will be stored, serialised again without the client's
  // spacing, and not to the bytes received. A missing or null "body" is stored as {}.
  std::string text = eventBody.dump();
  if (text.size() > config_.maxEventBytes) {
    return Response::Error(ErrorCode::kBodyTooLarge, "the event body is too large");
  }
  ctx.tx.AddEvent(ctx.player.id, *name, text, ctx.now);
  return Response::Ok(json::object());
}

Response Backend::ReadGameData(Ctx& ctx, const json& body) {
  return Response::Ok(json{{"data", SelectKeys(ctx.tx.TitleData(), body)}});
}

Response Backend::ReadPlayerData(Ctx& ctx, const json& body) {
  return Response::Ok(json{{"data", SelectKeys(ctx.tx.ReadOnlyData(ctx.player.id), body)}});
}

Response Backend::ReadBalances(Ctx& ctx) {
  return Response::Ok(json{{"balances", CurrencyJson(ctx.tx.GetBalance(ctx.player.id))}});
}

Response Backend::ListProducts(Ctx&) {
  json items = json::array();
  for (const auto& p : products_.products()) items.push_back({{"id", p.itemId}, {"kind", p.itemClass}});
  return Response::Ok(json{{"products", items}});
}

Response Backend::ServerTime(Ctx& ctx) { return Response::Ok(json{{"utc", IsoUtc(ctx.now)}, {"seconds", ctx.now}}); }

// Turns the reply of `LeaderboardReply`, which reports errors through flags, into this interface's
// form: `error` becomes a refusal, and `myRankError` only makes "mine" null while the rows are
// still sent. "count" defaults to 10 and is passed on as given.
Response Backend::ReadLeaderboard(Ctx& ctx, const json& body) {
  const std::string* board = StringField(body, "board");
  if (!board) return Response::Error(ErrorCode::kInvalidRequest, "board must be a text");
  int64_t count = 10;
  if (auto it = body.find("count"); it != body.end()) {
    if (!it->is_number_integer()) return Response::Error(ErrorCode::kInvalidRequest, "count must be whole");
    count = it->get<int64_t>();
  }
  json reply = LeaderboardReply(ctx, *board, count);
  if (reply["error"].get<bool>()) return Response::Error(ErrorCode::kInvalidRequest, "unknown leaderboard");
  return Response::Ok(json{{"rows", reply["rankerList"]},
                           {"mine", reply["myRankError"].get<bool>() ? json(nullptr) : reply["myRank"]}});
}

// Credits a purchase once per store transaction, so a client may repeat the call after a lost
// reply. If a product gives 100 rubies and the balance is 50, the first call returns 150 with
// "granted" true, and a repeat returns 150 with "granted" false.
Response Backend::GrantPurchase(Ctx& ctx, const Request& r) {
  if (config_.storeKey.size() < eng::StoreReceipt::kMinKeyBytes) {
    return Response::Error(ErrorCode::kForbidden, "the server has no store key; no purchase can be granted");
  }
  auto wire = r.body.find("receipt");
  if (wire == r.body.end()) return Response::Error(ErrorCode::kInvalidRequest, "the grant needs the store's receipt");
  std::string why;
  auto receipt = eng::StoreReceipt::Verify(*wire, config_.storeKey, &why);
  if (!receipt) return Response::Error(ErrorCode::kForbidden, "the receipt is refused: " + why);
  // Transaction and product come from the verified receipt; fields of the same meaning in the
  // request body are not looked at.
  const std::string& txId = receipt->transaction;
  const std::string& productId = receipt->product;
  const ProductTable::Product* product = products_.Find(productId);
  if (!product) return Response::Error(ErrorCode::kProductNotFound, "unknown product");
  bool granted = false;
  if (auto previous = ctx.tx.FindPurchase(txId)) {
    // A repeat counts only for the same player and product. This keeps a receipt already used by
    // one account from being credited to another.
    if (previous->player != ctx.player.id || previous->productId != productId) {
      return Response::Error(ErrorCode::kConflict, "the transaction belongs to another purchase");
    }
  } else {
    // Balance, purchase row and ledger row are written in one transaction. The purchase row is
    // what makes a repeat recognisable, so it must not be separated from the credit.
    Balance b = ctx.tx.GetBalance(ctx.player.id);
    b.rb += product->rubies;
    ctx.tx.SetBalance(ctx.player.id, b);
    ctx.tx.AddPurchase(PurchaseRow{txId, ctx.player.id, productId, product->rubies, ctx.now});
    ctx.tx.AddLedger(LedgerRow{ctx.player.id, "Purchase", product->rubies, 0, txId, ctx.now});
    granted = true;
  }
  return Response::Ok(json{{"granted", granted}, {"balances", CurrencyJson(ctx.tx.GetBalance(ctx.player.id))}});
}

// Works without a player session, so it opens its own transaction, and only after every field has
// passed its check.
Response Backend::SendMail(const Request& r, int64_t now) {
  // Without a configured operator key every such call is refused, whatever the request carries.
  if (config_.adminKey.empty() || !ConstantTimeEqual(r.serviceKey, config_.adminKey)) {
    return Response::Error(ErrorCode::kForbidden, "operator calls need the operator key");
  }
  const std::string* playerId = StringField(r.body, "playerId");
  if (!playerId) return Response::Error(ErrorCode::kInvalidRequest, "playerId must be a text");
  // A missing field takes the default without a range check; a present one must be whole and
  // within `lo` to `hi`. An unsigned number too large for int64_t turns negative in the conversion
  // and fails the lower bound.
  auto intField = [&](const char* key, int64_t def, int64_t lo, int64_t hi, int64_t& out) {
    auto it = r.body.find(key);
    if (it == r.body.end()) {
      out = def;
      return true;
    }
    if (!it->is_number_integer()) return false;
    out = it->get<int64_t>();
    return out >= lo && out <= hi;
  };
  MailRow mail;
  int64_t lifetime = 0;
  if (!intField("messageIndex", 0, 0, 100000, mail.messageIndex) ||
      !intField("rankIndex", 0, 0, 100000, mail.rankIndex) || !intField("itemValue", 0, 0, 100000, mail.itemValue) ||
      !intField("expiresInSeconds", config_.defaultMailLifetimeSeconds, 1, 365 * kSecondsPerDay, lifetime)) {
    return Response::Error(ErrorCode::kInvalidRequest, "mail numbers are whole and within their ranges");
  }
  const std::string* code = StringField(r.body, "itemCode");
  mail.itemCode = code ? *code : "RB";
  if (!IsName(mail.itemCode, 32)) return Response::Error(ErrorCode::kInvalidRequest, "itemCode is not valid");
  mail.createdAt = now;
  mail.expiresAt = now + lifetime;
  Response out;
  storage_->Transact([&](StorageTx& tx) {
    auto player = tx.FindPlayerByPlayerId(*playerId);
    if (!player) {
      out = Response::Error(ErrorCode::kAccountNotFound, "no player has this id");
      return;
    }
    mail.player = player->id;
    out = Response::Ok(json{{"id", tx.AddMail(mail)}});
  });
  return out;
}

// Looks the function up by name and calls it as a member with the caller's `Ctx`. What the
// function returns, its own failures included, is passed back under "result" in a successful
// response.
Response Backend::CallFunction(Ctx& ctx, const json& body) {
  const std::string* name = StringField(body, "function");
  if (!name) return Response::Error(ErrorCode::kInvalidRequest, "function must be a text");
  auto it = cloud_.find(*name);
  if (it == cloud_.end()) {
    return Response::Error(ErrorCode::kFunctionNotFound, "no function is named " + eng::CutUtf8(*name, 64));
  }
  // Gives functions called without an argument a JSON null to refer to. It is static so that the
  // reference `p` stays valid.
  static const json kNone;
  auto param = body.find("argument");
  const json& p = param == body.end() ? kNone : *param;
  json result = (this->*(it->second))(ctx, p);
  if (ctx.readOnly) {
    // A read leaves the record of the call to the writer, which adds it to its next commit.
    storage_->Post([player = ctx.player.id, event = "Function_" + *name, now = ctx.now](StorageTx& tx) {
      tx.AddEvent(player, event, "", now);
    });
  } else {
    // Recorded after the function returns, so one that throws leaves no event. The record belongs
    // to the same transaction as the function's own changes.
    ctx.tx.AddEvent(ctx.player.id, "Function_" + *name, "", ctx.now);
  }
  return Response::Ok(json{{"function", *name}, {"result", std::move(result)}});
}

}  // namespace backend
