#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "online/VZ/PhotonManager.h"

namespace VZ {

// A room of two seats inside one process, for two battle sides that play each other (tests and
// the headless simulator). Events sent by one seat arrive at the other at its next service step,
// in order; reliable events always arrive, unreliable ones can be dropped by a chosen rule.
class MatchLoopback : public std::enable_shared_from_this<MatchLoopback> {
 public:
  struct Event {
    uint8_t code;
    std::string data;
    bool reliable;
  };

  // The rule deciding whether an unreliable event is lost; none loses nothing.
  std::function<bool(const Event&)> dropUnreliable;
  // The shared clock; by default the engine's unscaled time.
  std::function<double()> clock;

  // Both seats connected and in the room.
  static std::shared_ptr<MatchLoopback> Create();
  MatchTransport& seat(int i);
  std::shared_ptr<MatchTransport> seatPtr(int i);

  size_t sentCount(int seat) const { return sent_[seat]; }
  size_t droppedCount() const { return dropped_; }

 private:
  class Seat;
  friend class Seat;
  MatchLoopback();

 public:
  ~MatchLoopback();

 private:
  std::unique_ptr<Seat> seats_[2];
  std::deque<Event> inbox_[2];
  bool connected_[2] = {true, true};
  bool inRoom_[2] = {true, true};
  size_t sent_[2] = {0, 0};
  size_t dropped_ = 0;
};

}  // namespace VZ
