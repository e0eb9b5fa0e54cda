#pragma once
#include <string>

class GameManager;

namespace VZ {

class PhotonManager;

// The game-side end of the match facade: it turns the handshake's outcome, the computer-opponent switch
// and the control events that arrive into hand-over fields of GameManager, which the matchmaking popup,
// the loading scene and the battle poll.
class PhotonCallback {
 public:
  explicit PhotonCallback(PhotonManager* owner) : owner_(owner) {}

  void gameStart(bool isMyFirst, const std::string& myData, const std::string& enemyData);
  void setAIMatch();
  void receiveData(const std::string& strData);
  void readyForStart();
  void joinRoomFailed();
  // Event 9: the opponent came back and asks for the battle's state.
  void request_Continue();
  void request_Continue_Data(const std::string& data);
  void continue_Complete();
  void request_Ready();

 private:
  PhotonManager* owner_;
};

}  // namespace VZ
