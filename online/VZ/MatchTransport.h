#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace VZ {

// What carries the match's events to the other player of the room: the relay client (PhotonClient), or
// the in-process loopback of two seats (MatchLoopback). The facade pumps it once per frame; what arrived
// is handed to `onEvent` and `onRoad` inside that call, in arrival order, on the main thread.
class MatchTransport {
 public:
  // Steps of the connection road the facade acts on.
  enum class Road {
    JoinedNewRoom,     // a room of a new match was joined or created: the handshake starts
    JoinedRejoin,      // the stored room was joined again by name: the rejoin request goes out
    JoinByNameFailed,  // the stored room could not be joined: the rejoin failed
    LeftRoom,          // this client left its room
    Unreachable,       // no relay answered, or it refused this player
  };

  virtual ~MatchTransport() = default;
  virtual bool IsConnectedToMaster() const = 0;
  // A second player is in the room.
  virtual bool IsMatching() const = 0;
  virtual void Send(uint8_t eventCode, const std::string& data, bool reliable) = 0;
  virtual void Service() = 0;
  // The room's shared clock in seconds, never negative.
  virtual double NetworkTime() const = 0;
  virtual void LeaveRoom() = 0;
  virtual void Disconnect() = 0;
  // Starts the road of a new match (random join, else a new room); false when this transport cannot.
  virtual bool Connect() { return false; }
  // Connects again to rejoin the named room of an interrupted match, as the returning player (not the
  // host); the outcome later sets `GameManager.isRejoinComplete` or `isRejoinFaild`. False when this
  // transport cannot rejoin a room.
  virtual bool Rejoin(const std::string& roomName) {
    (void)roomName;
    return false;
  }
  // Hides the room from random joins; a rejoin by name still finds it.
  virtual void HideRoom() {}

  std::function<void(uint8_t eventCode, const std::string& data)> onEvent;
  std::function<void(Road step)> onRoad;
};

}  // namespace VZ
