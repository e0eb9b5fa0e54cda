#pragma once
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "online/MailData.h"
#include "online/User_RankInfo.h"

// The game's picture of the player's backend state: ids and name, title data, read-only user data, the
// three leaderboards with the player's own rows, and the mailbox. One lives in PlayFabManager::Progress.
class PlayfabData {
 public:
  std::string PlayfabId;
  std::optional<std::string> DisplayName;
  std::chrono::sys_seconds dateTime{};
  std::map<std::string, std::string> TitleData;
  std::map<std::string, std::string> P_PlayerData, P_ReadOnlyData, P_InternalData;
  std::map<std::string, std::string> U_PlayerData, U_ReadOnlyData, U_InternalData;
  int ServerTimeForSeconds = -1;
  std::map<std::string, std::vector<User_RankInfo>> LeaderBaord;
  std::map<std::string, User_RankInfo> MyRankInfo;
  std::vector<MailData> listMailData;

  void SetTitle(const std::string& key, const std::string& data) { TitleData[key] = data; }
  void Set_P_PlayerData(const std::string& key, const std::string& data) { P_PlayerData[key] = data; }
  void Set_P_ReadOnlyData(const std::string& key, const std::string& data) { P_ReadOnlyData[key] = data; }
  void Set_P_InternalData(const std::string& key, const std::string& data) { P_InternalData[key] = data; }
  void Set_U_PlayerData(const std::string& key, const std::string& data) { U_PlayerData[key] = data; }
  void Set_U_ReadOnlyData(const std::string& key, const std::string& data) { U_ReadOnlyData[key] = data; }
  void Set_U_InternalData(const std::string& key, const std::string& data) { U_InternalData[key] = data; }
  void Clear();

  // The rows of a board from the JSON text of "rankerList"; an empty array leaves an empty list.
  void SetRanks(const std::string& leaderId, const std::string& json);
  // The player's own row from the JSON text of "myRank"; also copies the score and metadata into the profile.
  void SetMyRank(const std::string& leaderId, const std::string& json);
  int GetMyScore(const std::string& leaderId) const;

  // The whole reply of "GetMailList".
  void SetMail(const nlohmann::json& data);
  bool DeleteMail(int id);
  bool DeleteMail(const MailData& mail) { return DeleteMail(mail.Id); }
  // Credits the rubies of every mail held under "OpenMail", empties the mailbox and returns the sum.
  int DeleteAllMail();
};
