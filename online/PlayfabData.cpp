/*
 * Turns backend replies into the leaderboard rows, own rows and mails held here, and hands scores,
 * the new-mail flag and rubies to the rest of the game through the callbacks of OnlineCoreLink.
 * Board texts are parsed, checked for shape and read row by row by ReadRow; a text of the wrong
 * shape leaves the stored rows alone. A mail reply, by contrast, replaces the mailbox whatever its
 * shape. The callbacks are tested before use, so the stored data changes even when no profile is
 * attached.
 */
#include "online/PlayfabData.h"

#include <algorithm>
#include <climits>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "online/CloudReply.h"
#include "online/OnlineCoreLink.h"

namespace {

// A missing or null field keeps the default from User_RankInfo, so one absent field does not cost
// the whole row.
User_RankInfo ReadRow(const nlohmann::json& row) {
  User_RankInfo info;
  if (!row.is_object()) return info;
  if (auto it = row.find("name"); it != row.end() && !it->is_null()) info.name = CloudReply::Text(*it);
  // Only JSON integers count: 12 is taken, while 12.5 or "12" leaves the default. An integer that
  // Int cannot deliver becomes 0.
  if (auto it = row.find("score"); it != row.end() && it->is_number_integer())
    info.score = CloudReply::Int(*it).value_or(0);
  if (auto it = row.find("position"); it != row.end() && it->is_number_integer())
    info.position = CloudReply::Int(*it).value_or(0);
  if (auto it = row.find("metadata"); it != row.end() && !it->is_null()) info.metaData = CloudReply::Text(*it);
  return info;
}

}  // namespace

// The ids, the name, the player's own rows in MyRankInfo and the mailbox survive this call.
void PlayfabData::Clear() {
  TitleData.clear();
  P_PlayerData.clear();
  P_ReadOnlyData.clear();
  P_InternalData.clear();
  U_PlayerData.clear();
  U_ReadOnlyData.clear();
  U_InternalData.clear();
  LeaderBaord.clear();
}

void PlayfabData::SetRanks(const std::string& leaderId, const std::string& json) {
  auto rows = eng::ParseJsonOrDiscarded(json);
  if (!rows.is_array()) {
    eng::Log::Warning("PlayfabData: the rows of {0} are not a list; the board keeps its rows", leaderId);
    return;
  }
  std::vector<User_RankInfo> list;
  list.reserve(rows.size());
  // An element that is no object still adds a default row, so positions in the list match those in
  // the reply.
  for (auto& row : rows) list.push_back(ReadRow(row));
  // emplace does nothing when the key exists, so the old rows must go first.
  LeaderBaord.erase(leaderId);
  LeaderBaord.emplace(leaderId, std::move(list));
}

void PlayfabData::SetMyRank(const std::string& leaderId, const std::string& json) {
  auto row = eng::ParseJsonOrDiscarded(json);
  if (!row.is_object()) {
    eng::Log::Warning("PlayfabData: the player's row of {0} is not an object; it stays as it was", leaderId);
    return;
  }
  User_RankInfo info = ReadRow(row);
  MyRankInfo[leaderId] = info;
  // Rows of other boards stop here: they are kept in MyRankInfo but never reach the profile.
  if (leaderId != "TotalRank" && leaderId != "PvpRank" && leaderId != "InfinityRank") return;
  auto& link = OnlineCoreLink::Get();
  if (link.setMyScore)
    link.setMyScore(leaderId, info.score, info.metaData.value_or(""));
  else
    eng::Log::Warning("PlayfabData: no profile to take the {0} score", leaderId);
}

int PlayfabData::GetMyScore(const std::string& leaderId) const {
  auto it = MyRankInfo.find(leaderId);
  // 0 stands both for a real score of 0 and for a board with no row yet.
  return it == MyRankInfo.end() ? 0 : it->second.score;
}

void PlayfabData::SetMail(const nlohmann::json& data) {
  listMailData.clear();
  const nlohmann::json* rows = nullptr;
  // The list sits two levels down, under "mailList" and then "MailList"; the keys differ in the
  // case of their first letter.
  if (data.is_object()) {
    auto ml = data.find("mailList");
    if (ml != data.end() && ml->is_object()) {
      auto arr = ml->find("MailList");
      if (arr != ml->end() && arr->is_array()) rows = &*arr;
    }
  }
  if (rows) {
    for (auto& row : *rows) {
      if (!row.is_object()) continue;
      MailData m;
      // One unreadable number among the five drops the mail, whereas ItemCode may be missing.
      bool ok = true;
      auto num = [&](const char* key, int& out) {
        auto it = row.find(key);
        auto v = it == row.end() ? std::nullopt : CloudReply::Int(*it);
        if (v)
          out = *v;
        else
          ok = false;
      };
      num("Id", m.Id);
      num("MessageIndex", m.MessageIndex);
      num("RankIndex", m.RankIndex);
      num("ItemValue", m.ItemValue);
      num("ExpiredTime", m.ExpiredTime);
      if (auto it = row.find("ItemCode"); it != row.end() && !it->is_null()) m.ItemCode = CloudReply::Text(*it);
      if (!ok) {
        eng::Log::Warning("PlayfabData: a mail row without its numbers was left out: {0}", CloudReply::Text(row));
        continue;
      }
      listMailData.push_back(std::move(m));
    }
  }
  bool isNew = false;
  // An absent or unreadable flag counts as no new mail, since an empty optional never equals 1.
  if (data.is_object())
    if (auto it = data.find("isNewMail"); it != data.end()) isNew = CloudReply::Int(*it) == 1;
  auto& link = OnlineCoreLink::Get();
  if (link.setIsNewMail) link.setIsNewMail(isNew);
}

bool PlayfabData::DeleteMail(int id) {
  auto it = std::find_if(listMailData.begin(), listMailData.end(), [id](const MailData& m) { return m.Id == id; });
  if (it == listMailData.end()) return false;
  listMailData.erase(it);
  return true;
}

int PlayfabData::DeleteAllMail() {
  long long sum = 0;
  for (auto& m : listMailData) sum += m.ItemValue;
  // Summing in 64 bits and clamping afterwards avoids int overflow: two mails of 2,000,000,000 add
  // up to 4,000,000,000 and yield 2,147,483,647.
  int total = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  auto& link = OnlineCoreLink::Get();
  if (link.addRuby)
    link.addRuby(total, "OpenMail");
  else
    eng::Log::Warning("PlayfabData: no profile to credit {0} rubies of the mail", total);
  listMailData.clear();
  return total;
}
