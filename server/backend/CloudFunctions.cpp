// The cloud functions the game calls, with the reply each caller reads. Every reply holds the JSON boolean
// "error" and every other key its caller expects, also when it refuses, because the game's reusable callers
// fail on any missing key. Argument shapes:
//   one-shot callers        {"arg1": text, "arg2": text, "arg3": text} (as many as the call has), or none
//   wallet and PvP check    the raw parameter; the wallet's is the array [amount text, reason text]
//   data-array callers      {"Data": [text, ...]}
//
//   StartLoadData            none -> {"error", "timeSecond": Unix s, "loadData": text ("" when none)}
//   SaveToUserInternal       arg1 = progress record JSON -> {"error"}; an older record (smaller
//                            TotalMilliseconds) than the stored one is refused, so late arrivals never win
//   Add_Ruby                 [amount, reason] -> {"error", "pay": RB, "free": FR}; credits FR by RubyRules
//   Use_Ruby                 [amount, reason] -> {"error", "pay", "free"}; takes FR first, then RB; short: error
//   GetMultiPlayCheck        none -> {"error", "isOpen": bool}
//   registDeletePlayerAccount / cancelDeletePlayerAccount   none -> {"error"}
//   joinToCheckDeletePlayerAccount  none -> {"error", "isDelete": bool, "remainingTime": s}
//   LoadLeaderBoard          arg1 = board, arg2 = rows -> {"error", "rankerList": [row], "myRankError": bool,
//                            "myRank": row}; row = {"name", "score", "position" (from 0), "metadata"}
//   LoadLeaderBoardData      Data [board, rows] -> as LoadLeaderBoard
//   PostToTotalLeaderboard / PostToPvpLeaderboard / PostToInfinityLeaderboard
//                            arg1 = score, arg2 = "tier|t1|t2|t3|t4|t5" -> {"error"}
//   UpdateServerLeaderBoard  Data [board, score, meta] -> {"error"}
//   GetMailList              none -> {"error", "mailList": {"MailList": [{"Id", "MessageIndex", "RankIndex",
//                            "ItemCode", "ItemValue", "ExpiredTime"}]}, "isNewMail": 0 or 1}
//   DeleteOpenMail           arg1 = mail Id -> {"error", "deleteId"}
//   DeleteAllMail            none -> {"error", "deleteCount", "sum"}; only the mail the last list showed
//   PutAttendanceStepReward  Data [StepRewardModel JSON] -> {"error"}
//   ConnectChecker           arg1 = device tag, arg2 = platform, arg3 = app version -> {"error", "isNewDay",
//                            "isOverLab", "isNewDevice", "isServerOpen", "isMultiOpen", "isVersionOut"}
//   CheckPing                as ConnectChecker -> {"error", "isNewMail", "isNewDay", "outDevice",
//                            "isServerOpen", "isMultiOpen", "isVersionOut", "isBan"}
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/core/JsonText.h"
#include "server/backend/Backend.h"

namespace backend {

using nlohmann::json;

namespace {

constexpr int64_t kMaxRubyAmount = 100000;
constexpr int64_t kMaxScore = std::numeric_limits<int32_t>::max();
const char* const kTotalRank = "TotalRank";
const char* const kPvpRank = "PvpRank";
const char* const kInfinityRank = "InfinityRank";

// A text argument: texts as they are, whole numbers as their decimal text (the game sends texts, but numbers
// are accepted alike).
std::optional<std::string> TextOf(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  return std::nullopt;
}

std::optional<std::string> Arg(const json& p, const char* key) {
  if (!p.is_object()) return std::nullopt;
  auto it = p.find(key);
  if (it == p.end()) return std::nullopt;
  return TextOf(*it);
}

std::optional<std::string> DataArg(const json& p, size_t i) {
  if (!p.is_object()) return std::nullopt;
  auto it = p.find("Data");
  if (it == p.end() || !it->is_array() || it->size() <= i) return std::nullopt;
  return TextOf((*it)[i]);
}

// Strict decimal: an optional minus and digits only, within 64 bits.
std::optional<int64_t> ParseInt(const std::string& s) {
  if (s.empty() || s.size() > 19) return std::nullopt;
  int64_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<int64_t> IntOf(const json& v) {
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_string()) return ParseInt(v.get<std::string>());
  return std::nullopt;
}

bool IsReason(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  // One box name the game uses as a reason holds a blank.
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' '; });
}

// The wallet's parameter: [amount text, reason text].
bool WalletArgs(const json& p, int64_t& amount, std::string& reason) {
  if (!p.is_array() || p.size() != 2) return false;
  auto a = TextOf(p[0]);
  auto r = TextOf(p[1]);
  if (!a || !r) return false;
  auto v = ParseInt(*a);
  if (!v || *v < 1 || *v > kMaxRubyAmount || !IsReason(*r)) return false;
  amount = *v;
  reason = *r;
  return true;
}

// "tier|t1|t2|t3|t4|t5": the rank tier 1 to 20 and five turret indices 0 to 62.
bool ValidMeta(const std::string& meta) {
  int field = 0;
  size_t start = 0;
  while (true) {
    size_t bar = meta.find('|', start);
    std::string part = meta.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (part.empty() || part.size() > 2) return false;
    if (!std::all_of(part.begin(), part.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return false;
    int v = std::stoi(part);
    if (field == 0 ? (v < 1 || v > 20) : (v > 62)) return false;
    ++field;
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return field == 6;
}

bool KnownBoard(const std::string& board) { return board == kTotalRank || board == kPvpRank || board == kInfinityRank; }

// The daily boards start again at 00:00 UTC; the total board lasts.
int64_t PeriodOf(const std::string& board, int64_t now) { return board == kTotalRank ? 0 : UtcDay(now); }

json RowJson(const ScoreRow& r, int64_t position) {
  return json{{"name", r.name}, {"score", r.score}, {"position", position}, {"metadata", r.meta}};
}

// Parses the "YYYY-MM-DDTHH:MM:SSZ" text we write; nothing when the text is anything else.
std::optional<int64_t> ParseIsoUtc(const std::string& s) {
  std::tm tm{};
  int y, mo, d, h, mi, se;
  char z = 0;
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &z) != 7 || z != 'Z') {
    return std::nullopt;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60) return std::nullopt;
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = se;
  return static_cast<int64_t>(timegm(&tm));
}

bool VersionLess(const std::string& a, const std::string& b) {
  auto parts = [](const std::string& s) {
    std::vector<int64_t> out;
    size_t start = 0;
    while (start <= s.size()) {
      size_t dot = s.find('.', start);
      std::string part = s.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      out.push_back(ParseInt(part).value_or(0));
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    return out;
  };
  auto pa = parts(a), pb = parts(b);
  size_t n = std::max(pa.size(), pb.size());
  pa.resize(n, 0);
  pb.resize(n, 0);
  return pa < pb;
}

}  // namespace

void Backend::RegisterCloudFunctions() {
  cloud_ = {
      {"StartLoadData", &Backend::StartLoadData},
      {"SaveToUserInternal", &Backend::SaveToUserInternal},
      {"Add_Ruby", &Backend::AddRuby},
      {"Use_Ruby", &Backend::UseRuby},
      {"GetMultiPlayCheck", &Backend::GetMultiPlayCheck},
      {"registDeletePlayerAccount", &Backend::RegistDeletePlayerAccount},
      {"cancelDeletePlayerAccount", &Backend::CancelDeletePlayerAccount},
      {"joinToCheckDeletePlayerAccount", &Backend::JoinToCheckDeletePlayerAccount},
      {"LoadLeaderBoard", &Backend::LoadLeaderBoard},
      {"LoadLeaderBoardData", &Backend::LoadLeaderBoardData},
      {"PostToTotalLeaderboard", &Backend::PostToTotalLeaderboard},
      {"PostToPvpLeaderboard", &Backend::PostToPvpLeaderboard},
      {"PostToInfinityLeaderboard", &Backend::PostToInfinityLeaderboard},
      {"UpdateServerLeaderBoard", &Backend::UpdateServerLeaderBoard},
      {"GetMailList", &Backend::GetMailList},
      {"DeleteOpenMail", &Backend::DeleteOpenMail},
      {"DeleteAllMail", &Backend::DeleteAllMail},
      {"PutAttendanceStepReward", &Backend::PutAttendanceStepReward},
      {"ConnectChecker", &Backend::ConnectChecker},
      {"CheckPing", &Backend::CheckPing},
  };
}

json Backend::StartLoadData(Ctx& c, const json&) {
  if (config_.maintenance) return json{{"error", true}, {"timeSecond", c.now}, {"loadData", ""}};
  auto save = c.tx.GetSave(c.player.id);
  return json{{"error", false}, {"timeSecond", c.now}, {"loadData", save ? save->json : std::string()}};
}

json Backend::SaveToUserInternal(Ctx& c, const json& p) {
  auto text = Arg(p, "arg1");
  if (!text || text->size() > config_.maxSaveBytes) return json{{"error", true}};
  json record = eng::ParseJsonOrDiscarded(*text);
  if (!record.is_object()) return json{{"error", true}};
  double totalMs = 0;
  if (auto it = record.find("TotalMilliseconds"); it != record.end()) {
    if (!it->is_number()) return json{{"error", true}};
    totalMs = it->get<double>();
    if (!std::isfinite(totalMs) || totalMs < 0) return json{{"error", true}};
  }
  // Saves can overtake each other on the way; the record with more playing time is the newer one.
  if (auto stored = c.tx.GetSave(c.player.id); stored && totalMs < stored->totalMs) return json{{"error", true}};
  c.tx.PutSave(c.player.id, SaveRow{*text, totalMs, c.now});
  return json{{"error", false}};
}

json Backend::BalanceReply(Ctx& c, bool error) {
  Balance b = c.tx.GetBalance(c.player.id);
  return json{{"error", error}, {"pay", b.rb}, {"free", b.fr}};
}

json Backend::AddRuby(Ctx& c, const json& p) {
  int64_t amount = 0;
  std::string reason;
  if (!WalletArgs(p, amount, reason)) return BalanceReply(c, true);
  const RubyRules::Rule* rule = rubyRules_.Find(reason);
  if (!rule) return BalanceReply(c, true);
  const int64_t dayStart = UtcDay(c.now) * kSecondsPerDay;
  int64_t pay = amount;
  if (!rule->owedPool.empty()) {
    int64_t owed = c.tx.GetOwed(c.player.id, rule->owedPool);
    if (owed <= 0) return BalanceReply(c, true);
    pay = std::min(amount, owed);
    c.tx.SetOwed(c.player.id, rule->owedPool, owed - pay);
  } else if (rule->dailyQuest) {
    // Quest rewards: only the ruby amounts the quests pay, and at most all of them once a day.
    std::vector<int64_t> values;
    json quests = eng::ParseJsonOrDiscarded(c.tx.TitleData()["DailyQuest"]);
    if (quests.is_array()) {
      for (size_t i = 0; i < quests.size() && i < 8; ++i) {
        const json& q = quests[i];
        if (q.is_object() && q.value("RewardID", json()).is_string() && q["RewardID"] == "RB" && q.contains("Value")) {
          if (auto v = IntOf(q["Value"]); v && *v > 0) values.push_back(*v);
        }
      }
    }
    int64_t daily = 0;
    for (int64_t v : values) daily += v;
    if (std::find(values.begin(), values.end(), amount) == values.end()) return BalanceReply(c, true);
    if (c.tx.SumCredits(c.player.id, reason, dayStart) + amount > daily) return BalanceReply(c, true);
  } else {
    if (amount > rule->perCall) return BalanceReply(c, true);
    if (c.tx.SumCredits(c.player.id, reason, dayStart) + amount > rule->perDay) return BalanceReply(c, true);
    if (rule->lifetime > 0 && c.tx.SumCredits(c.player.id, reason, 0) + amount > rule->lifetime) {
      return BalanceReply(c, true);
    }
  }
  Balance b = c.tx.GetBalance(c.player.id);
  b.fr += pay;
  c.tx.SetBalance(c.player.id, b);
  c.tx.AddLedger(LedgerRow{c.player.id, reason, 0, pay, "", c.now});
  return BalanceReply(c, false);
}

json Backend::UseRuby(Ctx& c, const json& p) {
  int64_t amount = 0;
  std::string reason;
  if (!WalletArgs(p, amount, reason)) return BalanceReply(c, true);
  Balance b = c.tx.GetBalance(c.player.id);
  if (b.fr + b.rb < amount) return BalanceReply(c, true);
  const int64_t fromFree = std::min(b.fr, amount);
  const int64_t fromPaid = amount - fromFree;
  b.fr -= fromFree;
  b.rb -= fromPaid;
  c.tx.SetBalance(c.player.id, b);
  c.tx.AddLedger(LedgerRow{c.player.id, reason, -fromPaid, -fromFree, "", c.now});
  return BalanceReply(c, false);
}

json Backend::GetMultiPlayCheck(Ctx&, const json&) { return json{{"error", false}, {"isOpen", config_.pvpOpen}}; }

json Backend::RegistDeletePlayerAccount(Ctx& c, const json&) {
  // A second request keeps the first deadline.
  if (!c.tx.DeletionDeadline(c.player.id)) {
    c.tx.SetDeletion(c.player.id, c.now, c.now + config_.deletionGraceSeconds);
  }
  return json{{"error", false}};
}

json Backend::CancelDeletePlayerAccount(Ctx& c, const json&) {
  c.tx.ClearDeletion(c.player.id);
  return json{{"error", false}};
}

json Backend::JoinToCheckDeletePlayerAccount(Ctx& c, const json&) {
  auto deadline = c.tx.DeletionDeadline(c.player.id);
  bool pending = deadline && *deadline > c.now;
  return json{{"error", false}, {"isDelete", pending}, {"remainingTime", pending ? *deadline - c.now : 0}};
}

json Backend::LeaderboardReply(Ctx& c, const std::string& board, int64_t count) {
  json empty = RowJson(ScoreRow{0, c.player.displayName.value_or(""), 0, "", 0}, -1);
  if (!KnownBoard(board)) {
    return json{{"error", true}, {"rankerList", json::array()}, {"myRankError", true}, {"myRank", empty}};
  }
  count = std::clamp<int64_t>(count, 1, 100);
  const int64_t period = PeriodOf(board, c.now);
  json list = json::array();
  int64_t position = 0;
  for (const auto& row : c.tx.TopScores(board, period, static_cast<int>(count)))
    list.push_back(RowJson(row, position++));
  auto mine = c.tx.GetScore(board, period, c.player.id);
  if (!mine) return json{{"error", false}, {"rankerList", list}, {"myRankError", true}, {"myRank", empty}};
  return json{{"error", false},
              {"rankerList", list},
              {"myRankError", false},
              {"myRank", RowJson(*mine, c.tx.CountAhead(board, period, *mine))}};
}

json Backend::LoadLeaderBoard(Ctx& c, const json& p) {
  auto board = Arg(p, "arg1").value_or("");
  auto count = ParseInt(Arg(p, "arg2").value_or("")).value_or(30);
  return LeaderboardReply(c, board, count);
}

json Backend::LoadLeaderBoardData(Ctx& c, const json& p) {
  auto board = DataArg(p, 0).value_or("");
  auto count = ParseInt(DataArg(p, 1).value_or("")).value_or(30);
  return LeaderboardReply(c, board, count);
}

bool Backend::PostScore(Ctx& c, const std::string& board, const std::string& scoreText, const std::string& meta) {
  auto score = ParseInt(scoreText);
  if (!KnownBoard(board) || !score || *score < 0 || *score > kMaxScore || !ValidMeta(meta)) return false;
  const int64_t period = PeriodOf(board, c.now);
  // Every board keeps the best of its period: the total board for good, the daily boards for the day.
  auto previous = c.tx.GetScore(board, period, c.player.id);
  if (previous && previous->score >= *score) return true;
  c.tx.PutScore(board, period, ScoreRow{c.player.id, "", *score, meta, c.now});
  return true;
}

json Backend::PostToTotalLeaderboard(Ctx& c, const json& p) {
  return json{{"error", !PostScore(c, kTotalRank, Arg(p, "arg1").value_or(""), Arg(p, "arg2").value_or(""))}};
}

json Backend::PostToPvpLeaderboard(Ctx& c, const json& p) {
  return json{{"error", !PostScore(c, kPvpRank, Arg(p, "arg1").value_or(""), Arg(p, "arg2").value_or(""))}};
}

json Backend::PostToInfinityLeaderboard(Ctx& c, const json& p) {
  return json{{"error", !PostScore(c, kInfinityRank, Arg(p, "arg1").value_or(""), Arg(p, "arg2").value_or(""))}};
}

json Backend::UpdateServerLeaderBoard(Ctx& c, const json& p) {
  return json{
      {"error", !PostScore(c, DataArg(p, 0).value_or(""), DataArg(p, 1).value_or(""), DataArg(p, 2).value_or(""))}};
}

json Backend::GetMailList(Ctx& c, const json&) {
  auto mails = c.tx.ListMail(c.player.id, c.now);
  if (mails.size() > 100) mails.resize(100);  // the mailbox holds 100
  json list = json::array();
  for (const auto& m : mails) {
    // "Take all" later deletes exactly what this list showed, so mail that arrives afterwards is never lost.
    c.tx.MarkMailListed(m.id);
    list.push_back(json{{"Id", m.id},
                        {"MessageIndex", m.messageIndex},
                        {"RankIndex", m.rankIndex},
                        {"ItemCode", m.itemCode},
                        {"ItemValue", m.itemValue},
                        {"ExpiredTime", m.expiresAt}});
  }
  return json{{"error", false}, {"mailList", {{"MailList", list}}}, {"isNewMail", mails.empty() ? 0 : 1}};
}

json Backend::DeleteOpenMail(Ctx& c, const json& p) {
  auto id = ParseInt(Arg(p, "arg1").value_or(""));
  if (!id) return json{{"error", true}, {"deleteId", -1}};
  auto mail = c.tx.FindMail(c.player.id, *id);
  if (!mail || mail->expiresAt <= c.now) return json{{"error", true}, {"deleteId", -1}};
  c.tx.DeleteMail(mail->id);
  // The rubies are owed from now on; the client's following "Add_Ruby" for this mail collects them.
  if (mail->itemValue > 0) {
    c.tx.SetOwed(c.player.id, "mail", c.tx.GetOwed(c.player.id, "mail") + mail->itemValue);
  }
  return json{{"error", false}, {"deleteId", mail->id}};
}

json Backend::DeleteAllMail(Ctx& c, const json&) {
  int64_t sum = 0, count = 0;
  for (const auto& m : c.tx.ListMail(c.player.id, c.now)) {
    if (!m.listed) continue;
    c.tx.DeleteMail(m.id);
    sum += m.itemValue;
    ++count;
  }
  if (sum > 0) c.tx.SetOwed(c.player.id, "mail", c.tx.GetOwed(c.player.id, "mail") + sum);
  return json{{"error", false}, {"deleteCount", count}, {"sum", sum}};
}

json Backend::PutAttendanceStepReward(Ctx& c, const json& p) {
  const json refused = json{{"error", true}};
  auto text = DataArg(p, 0);
  if (!text || text->size() > 4096) return refused;
  json claim = eng::ParseJsonOrDiscarded(*text);
  if (!claim.is_object() || !claim.contains("ItemIndex") || !claim.contains("ItemID") || !claim.contains("Value")) {
    return refused;
  }
  auto index = IntOf(claim["ItemIndex"]);
  auto value = IntOf(claim["Value"]);
  if (!index || !value || !claim["ItemID"].is_string()) return refused;
  const std::string itemId = claim["ItemID"].get<std::string>();

  // One step per server day (the whole date, year included), and only the next step.
  int64_t expected = 0;
  auto readOnly = c.tx.ReadOnlyData(c.player.id);
  if (auto it = readOnly.find("AttendanceStep"); it != readOnly.end()) {
    json last = eng::ParseJsonOrDiscarded(it->second);
    std::optional<int64_t> lastIndex =
        last.is_object() && last.contains("ItemIndex") ? IntOf(last["ItemIndex"]) : std::nullopt;
    if (!lastIndex) {
      Warn("a stored attendance record does not read; it counts as no claim");
    } else {
      auto when = last.contains("RewardDateTime") && last["RewardDateTime"].is_string()
                      ? ParseIsoUtc(last["RewardDateTime"].get<std::string>())
                      : std::nullopt;
      if (when && UtcDay(*when) == UtcDay(c.now)) return refused;
      expected = *lastIndex >= 34 ? 7 : *lastIndex + 1;
    }
  }
  if (*index != expected) return refused;

  json steps = eng::ParseJsonOrDiscarded(c.tx.TitleData()["AttendanceStep"]);
  if (!steps.is_array() || expected >= static_cast<int64_t>(steps.size())) return refused;
  const json& step = steps[static_cast<size_t>(expected)];
  if (!step.is_object() || !step.contains("ItemID") || !step.contains("Value") || step["ItemID"] != itemId ||
      IntOf(step["Value"]) != value) {
    return refused;
  }
  json record = {{"ItemIndex", expected}, {"ItemID", itemId}, {"Value", *value}, {"RewardDateTime", IsoUtc(c.now)}};
  c.tx.SetReadOnly(c.player.id, "AttendanceStep", record.dump());
  if (itemId.find("FR") != std::string::npos && *value > 0) {
    c.tx.SetOwed(c.player.id, "attendance", c.tx.GetOwed(c.player.id, "attendance") + *value);
  }
  return json{{"error", false}};
}

json Backend::ConnectChecker(Ctx& c, const json& p) {
  const std::string tag = Arg(p, "arg1").value_or("");
  const std::string version = Arg(p, "arg3").value_or("");
  const bool serverOpen = !config_.maintenance;
  const bool versionOut = !config_.minClientVersion.empty() && VersionLess(version, config_.minClientVersion);
  if (tag.empty() || tag.size() > 128) {
    return json{{"error", true},
                {"isNewDay", false},
                {"isOverLab", false},
                {"isNewDevice", false},
                {"isServerOpen", serverOpen},
                {"isMultiOpen", config_.pvpOpen},
                {"isVersionOut", versionOut}};
  }
  const bool newDevice = !c.player.deviceTag.empty() && c.player.deviceTag != tag;
  // Another device that was active a moment ago still holds the account.
  const bool overlap = newDevice && c.now - c.player.deviceSeenAt < config_.deviceOverlapSeconds;
  if (!overlap) c.tx.SetDevice(c.player.id, tag, c.now);
  const int64_t day = UtcDay(c.now);
  const bool newDay = c.player.lastLoginDay < day;
  if (newDay) c.tx.SetLastLoginDay(c.player.id, day);
  return json{{"error", false},
              {"isNewDay", newDay},
              {"isOverLab", overlap},
              {"isNewDevice", newDevice},
              {"isServerOpen", serverOpen},
              {"isMultiOpen", config_.pvpOpen},
              {"isVersionOut", versionOut}};
}

json Backend::CheckPing(Ctx& c, const json& p) {
  const std::string tag = Arg(p, "arg1").value_or("");
  const std::string version = Arg(p, "arg3").value_or("");
  const bool serverOpen = !config_.maintenance;
  const bool versionOut = !config_.minClientVersion.empty() && VersionLess(version, config_.minClientVersion);
  bool newMail = false;
  for (const auto& m : c.tx.ListMail(c.player.id, c.now)) newMail = newMail || !m.listed;
  const bool outDevice = !tag.empty() && !c.player.deviceTag.empty() && c.player.deviceTag != tag;
  if (!outDevice && !tag.empty() && tag.size() <= 128) c.tx.SetDevice(c.player.id, tag, c.now);
  const int64_t day = UtcDay(c.now);
  const bool newDay = c.player.lastLoginDay < day;
  if (newDay) c.tx.SetLastLoginDay(c.player.id, day);
  return json{{"error", tag.empty()},       {"isNewMail", newMail},       {"isNewDay", newDay},
              {"outDevice", outDevice},     {"isServerOpen", serverOpen}, {"isMultiOpen", config_.pvpOpen},
              {"isVersionOut", versionOut}, {"isBan", c.player.banned}};
}

}  // namespace backend
