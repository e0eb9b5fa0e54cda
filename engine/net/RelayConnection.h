#pragma once
// One TCP connection to a relay, speaking length-prefixed frames (RelayWire.h). Non-blocking and pumped by
// Poll() on the main thread: the connect, the reads and every callback happen inside Poll, so nothing of
// the game is ever touched from another thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class RelayConnection {
 public:
  enum class State { Closed, Connecting, Open };

  RelayConnection() = default;
  ~RelayConnection();
  RelayConnection(const RelayConnection&) = delete;
  RelayConnection& operator=(const RelayConnection&) = delete;

  // Starts connecting (numeric or named host). A failure, now or later, ends in onClosed at a Poll.
  void Open(const std::string& host, uint16_t port);
  // Queues a whole frame (Writer::Done()); nothing while closed.
  void Send(std::string frame);
  // Moves bytes both ways and hands every complete frame to onFrame.
  void Poll();
  // Closes without calling onClosed.
  void Close();
  State state() const { return state_; }
  // Time from Open to the connection being established (a first rough round trip).
  std::chrono::microseconds connectTime() const { return connectTime_; }

  std::function<void()> onOpen;
  std::function<void(std::string_view body)> onFrame;
  std::function<void(const std::string& why)> onClosed;
  std::chrono::milliseconds connectTimeout{3000};

 private:
  void Fail(const std::string& why);
  int fd_ = -1;
  State state_ = State::Closed;
  std::string in_, out_;
  std::string pendingError_;
  std::chrono::steady_clock::time_point opened_;
  std::chrono::microseconds connectTime_{0};
};

}  // namespace eng
