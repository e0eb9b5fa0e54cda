#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace VZ {

// What carries the match's events to the other player of the room: the relay client, or the
// in-process loopback of two seats (PhotonLoopback). The facade pumps it once per frame; events
// that arrived are handed to `onEvent` inside that call, in arrival order.
class PhotonTransport {
 public:
  virtual ~PhotonTransport() = default;
  virtual bool IsConnectedToMaster() const = 0;
  // A second player is in the room.
  virtual bool IsMatching() const = 0;
  virtual void Send(uint8_t eventCode, const std::string& data, bool reliable) = 0;
  virtual void Service() = 0;
  // The room's shared clock in seconds, never negative.
  virtual double NetworkTime() const = 0;
  virtual void LeaveRoom() = 0;
  virtual void Disconnect() = 0;
  // Connects again to rejoin the named room of an interrupted match, as the returning player (not the
  // host); the outcome later sets `GameManager.isRejoinComplete` or `isRejoinFaild`. False when this
  // transport cannot rejoin a room.
  virtual bool Rejoin(const std::string& roomName) {
    (void)roomName;
    return false;
  }

  std::function<void(uint8_t eventCode, const std::string& data)> onEvent;
};

// The game's one door to the real-time match: sending game messages, whether an opponent is in
// the room, the network clock, leaving and disconnecting. Received game messages (event 2) go to
// `GameManager.QueueData`, which the battle drains once per frame.
class PhotonManager : public eng::Component {
  ENG_COMPONENT(PhotonManager)

 public:
  // Event codes of the match.
  static constexpr uint8_t SYNCHRO = 0, PING = 1, DATA = 2, GIVEUP = 3, CLEAR = 4, FAIL = 5, READY_FOR_START = 6,
                           CONNECT_CHECK = 7, CONNECT_SUCCESS = 8, REQUEST_CONTINUE = 9, REQUEST_CONTINUE_DATA = 10,
                           CONTINUE_COMPLETE = 11, REQUEST_READY = 12;
  static constexpr const char* ROOM_NAME = "RoomName";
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

  void SetTransport(std::shared_ptr<PhotonTransport> transport);
  PhotonTransport* transport() const { return transport_.get(); }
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

  size_t droppedCount() const { return dropped_; }

 private:
  void OnEvent(uint8_t code, const std::string& data);
  std::deque<std::string>* Queue() const;

  bool seat_ = false;
  std::shared_ptr<PhotonTransport> transport_;
  std::deque<std::string>* queue_ = nullptr;
  size_t dropped_ = 0;
  static eng::Handle<PhotonManager> _instance;
};

}  // namespace VZ
