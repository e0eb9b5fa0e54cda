/*
 * Sends leaderboard updates and loads through a ServerCommunication on the same game object and
 * reduces the outcome to one bool. Both public calls go through checkServer first, which finds or
 * adds that component and sets the _server that Send relies on. The other values of a load reply
 * stay in that component and are not passed to the callback.
 */
#include "online/ServerLeaderBoard.h"

#include "engine/object/GameObject.h"
#include "online/QK/Server/ServerCommunication.h"

QK::Server::ServerCommunication* ServerLeaderBoard::checkServer() {
  auto* s = gameObject()->GetComponent<QK::Server::ServerCommunication>();
  if (!s) s = gameObject()->AddComponent<QK::Server::ServerCommunication>();
  _server = s;
  return s;
}

void ServerLeaderBoard::Send(std::function<void(bool)> result) {
  eng::Handle<QK::Server::ServerCommunication> server = _server;
  _server->RequestServerData(
      [server, result] {
        // Success needs an explicit false in one of the two spellings; a destroyed component, a
        // missing key or another text such as "0" counts as failure.
        bool ok = false;
        if (auto* s = server.get())
          if (const std::string* e = s->GetObject("error")) ok = *e == "false" || *e == "False";
        if (result) result(ok);
      },
      [result](const std::string&) {
        if (result) result(false);
      });
}

void ServerLeaderBoard::UpdateLeaderBoard(const std::string& leaderName, int score, const std::string& metaData,
                                          std::function<void(bool)> result) {
  // The data array holds texts in a fixed order, so a score of 1500 travels as "1500" in second
  // place.
  checkServer()->Setting(FUNC_UPDATE_LEADERBOARD, {"error"},
                         std::vector<std::string>{leaderName, std::to_string(score), metaData});
  Send(std::move(result));
}

void ServerLeaderBoard::LoadLeaderBoard(const std::string& leaderName, int loadCount,
                                        std::function<void(bool)> result) {
  checkServer()->Setting(FUNC_LOAD_LEADERBOARD, {"error", "rankerList", "myRank", "myRankError"},
                         std::vector<std::string>{leaderName, std::to_string(loadCount)});
  Send(std::move(result));
}
