#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "online/LeaderBoardModel.h"

namespace QK::Server {
class ServerCommunication;
}

// Posts and loads leaderboard scores through the data-array caller of its own object. The game's own boards
// go through other calls; this module is kept for later use and nothing calls it.
class ServerLeaderBoard : public eng::Component {
  ENG_COMPONENT(ServerLeaderBoard)

 public:
  static constexpr const char* FUNC_LOAD_LEADERBOARD = "LoadLeaderBoardData";
  static constexpr const char* FUNC_UPDATE_LEADERBOARD = "UpdateServerLeaderBoard";

  eng::Handle<QK::Server::ServerCommunication> _server;
  std::map<std::string, LeaderBoardModel> dicMyRank;
  std::map<std::string, std::vector<LeaderBoardModel>> dicLeaderBaordList;

  void UpdateLeaderBoard(const std::string& leaderName, int score, const std::string& metaData,
                         std::function<void(bool)> result);
  void LoadLeaderBoard(const std::string& leaderName, int loadCount, std::function<void(bool)> result);

 private:
  QK::Server::ServerCommunication* checkServer();
  void Send(std::function<void(bool)> result);
};
