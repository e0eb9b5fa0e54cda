/*
 * Joins two in-process seats through a pair of inboxes: sending appends to the other seat's inbox,
 * and servicing a seat hands its waiting events to its handler. Both seats work on the room's
 * arrays, with 1 - i_ as the other side.
 */
#include "online/VZ/MatchLoopback.h"

#include "engine/time/Time.h"

namespace VZ {

class MatchLoopback::Seat : public MatchTransport {
 public:
  Seat(MatchLoopback* room, int index) : room_(room), i_(index) {}

  bool IsConnectedToMaster() const override { return room_->connected_[i_]; }
  bool IsMatching() const override {
    return room_->connected_[i_] && room_->inRoom_[i_] && room_->connected_[1 - i_] && room_->inRoom_[1 - i_];
  }
  void Send(uint8_t code, const std::string& data, bool reliable) override {
    if (!IsMatching()) return;
    // Counted before the drop rule runs, so a dropped event appears in both counts.
    ++room_->sent_[i_];
    Event e{code, data, reliable};
    if (!reliable && room_->dropUnreliable && room_->dropUnreliable(e)) {
      ++room_->dropped_;
      return;
    }
    room_->inbox_[1 - i_].push_back(std::move(e));
  }
  void Service() override {
    // Only what is waiting now; an answer sent from a handler arrives at the other seat's turn.
    auto& in = room_->inbox_[i_];
    // The count is fixed up front, and the empty check covers a handler that leaves the room and
    // so clears this inbox.
    size_t n = in.size();
    for (size_t k = 0; k < n && !in.empty(); ++k) {
      Event e = std::move(in.front());
      in.pop_front();
      if (onEvent) onEvent(e.code, e.data);
    }
  }
  double NetworkTime() const override { return room_->clock ? room_->clock() : eng::Time::unscaledTimeAsDouble(); }
  void LeaveRoom() override {
    room_->inRoom_[i_] = false;
    room_->inbox_[i_].clear();
  }
  void Disconnect() override {
    room_->connected_[i_] = false;
    room_->inRoom_[i_] = false;
    room_->inbox_[i_].clear();
  }

 private:
  MatchLoopback* room_;
  int i_;
};

MatchLoopback::MatchLoopback() {
  seats_[0] = std::make_unique<Seat>(this, 0);
  seats_[1] = std::make_unique<Seat>(this, 1);
}

MatchLoopback::~MatchLoopback() = default;

std::shared_ptr<MatchLoopback> MatchLoopback::Create() { return std::shared_ptr<MatchLoopback>(new MatchLoopback()); }

MatchTransport& MatchLoopback::seat(int i) { return *seats_[i & 1]; }

// An aliasing pointer: it shares the room's ownership but points at the seat. The index is masked,
// so 2 means seat 0.
std::shared_ptr<MatchTransport> MatchLoopback::seatPtr(int i) {
  // The seat keeps the whole room alive.
  return std::shared_ptr<MatchTransport>(shared_from_this(), seats_[i & 1].get());
}

}  // namespace VZ
