#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "online/VZ/MatchTransport.h"
#include "online/VZ/PhotonCallback.h"

namespace VZ {

// The game's one door to the real-time match: connecting, the handshake that turns two players in one
// room into two sides holding each other's match data, sending game messages, whether an opponent is in
// the room, the network clock, leaving, disconnecting and rejoining. Received game messages (event 2) go
// to `GameManager.QueueData`, which the battle drains once per frame.
class PhotonManager : public eng::Component {
  ENG_COMPONENT(PhotonManager)

 public:
  // Event codes of the match.
  static constexpr uint8_t SYNCHRO = 0, PING = 1, DATA = 2, GIVEUP = 3, CLEAR = 4, FAIL = 5, READY_FOR_START = 6,
                           CONNECT_CHECK = 7, CONNECT_SUCCESS = 8, REQUEST_CONTINUE = 9, REQUEST_CONTINUE_DATA = 10,
                           CONTINUE_COMPLETE = 11, REQUEST_READY = 12;
  static constexpr int THREAD_NONE = 0, THREAD_CONNECT = 1, THREAD_MAPSELECT = 2, THREAD_INGAME = 3;
  static constexpr const char* ROOM_NAME = "RoomName";
  // Match data longer than this is not one this game wrote (fifteen short fields).
  static constexpr size_t kMaxMatchData = 1024;
  // Received game messages waiting for the battle beyond this are dropped (a flood from the
  // opponent must not grow the queue without end; an honest match stays far below).
  static constexpr size_t kMaxQueued = 2048;

  // The facade of the run: found among the objects, else made on an object "PhotonManager".
  static PhotonManager* Instance();
  // A facade that is not the run's own (a second simulated device in one process).
  static PhotonManager* CreateSeat(eng::GameObject* parent, const std::string& name);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  PhotonManager();
  void SetTransport(std::shared_ptr<MatchTransport> transport);
  MatchTransport* transport() const { return transport_.get(); }
  // Where received game messages go; null (the default) means `GameManager.QueueData`.
  void SetReceiveQueue(std::deque<std::string>* queue) { queue_ = queue; }

  // Raises the event with the text when connected and the text is not empty; otherwise nothing.
  void sendData(uint8_t eventCode, const std::string& data, bool reliable);
  bool isMatching() const;
  bool isConnected() const;
  float GetPhotonNetworkTime() const;
  void leaveRoom();
  void disconnect();
  // Rejoins the room stored under "RoomName" after an interruption; with no stored room, or no
  // connection that can rejoin, the rejoin fails at once (`GameManager.isRejoinFaild`).
  void continueConnect();
  // Runs the transport's service step now (the frame update does it too).
  void Service();

  // A new match with the player's match data: random join, else a new room, then the handshake.
  void connect(const std::string& data);
  void startThread();
  void endThread();
  // The computer opponent instead: leaves the room and ends the handshake.
  void SetAi();
  void sendMyInfo(const std::string& myData);
  void synchro(const std::string& data);
  void readyForStart();
  void sendConnectCheck();
  void sendConnectSuccess();
  void sendContinueRequest();
  void checkSendRequestReady();
  void sendPing();
  void giveup();
  void clearGame();
  void failGame();
  bool isHost() const;
  // -1 when the own roll is larger, 1 when smaller, 0 on a tie (decided at the first differing byte).
  int checkUserLevel() const;

  bool _threadEnd = true;
  int _threadType = THREAD_NONE;
  int _pingTimer = 0;
  bool _isSendInfo = false;
  bool _isReceivedInfo = false;
  bool _isRecvCheck = false;
  bool _isRecvCheckSuccess = false;
  uint8_t _myUserLevel[4] = {0, 0, 0, 0};
  uint8_t _enemyUserLevel[4] = {0, 0, 0, 0};
  std::string _myData;
  std::string _enemyData;
  PhotonCallback _callback{this};

  size_t droppedCount() const { return dropped_; }

  // A seat of a simulated device runs the rejoin itself: the rejoin events (9 to 12) go here
  // instead of to the run's callbacks.
  std::function<void(uint8_t eventCode, const std::string& data)> seatControl;

 private:
  void OnEvent(uint8_t code, const std::string& data);
  void OnRoad(MatchTransport::Road step);
  void SendByte(uint8_t code);
  void checkGameStart();
  eng::Routine workThread();
  bool hasThread_ = false;
  eng::RoutineId thread_{};
  bool rejoining_ = false;
  std::deque<std::string>* Queue() const;

  bool seat_ = false;
  std::shared_ptr<MatchTransport> transport_;
  std::deque<std::string>* queue_ = nullptr;
  size_t dropped_ = 0;
  static eng::Handle<PhotonManager> _instance;
};

}  // namespace VZ
