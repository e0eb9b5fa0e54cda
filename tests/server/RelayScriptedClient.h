#pragma once
// A scripted relay client for the relay's tests: plain blocking sockets on 127.0.0.1, every read bounded
// by a time-out, so a test that waits for a frame that never comes fails instead of hanging.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "engine/net/RelayWire.h"

namespace relay_test {

using eng::relay::Op;
using eng::relay::Reader;
using eng::relay::Writer;

struct Frame {
  Op op{};
  std::string body;  // the whole body, op byte included
  Reader reader() const {
    Reader r(body);
    r.op();
    return r;
  }
};

class ScriptedClient {
 public:
  explicit ScriptedClient(uint16_t port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      close(fd_);
      fd_ = -1;
    }
    int one = 1;
    if (fd_ >= 0) setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  ~ScriptedClient() {
    if (fd_ >= 0) close(fd_);
  }
  ScriptedClient(const ScriptedClient&) = delete;
  ScriptedClient& operator=(const ScriptedClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

  bool SendRaw(const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
      ssize_t n = send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return false;
      at += static_cast<size_t>(n);
    }
    return true;
  }
  bool Send(Writer w) { return SendRaw(w.Done()); }

  // The next frame, or nothing when none comes within the time or the server closed the connection.
  std::optional<Frame> Next(std::chrono::milliseconds wait = std::chrono::milliseconds(2000)) {
    unsigned char head[4];
    if (!ReadExact(head, 4, wait)) return std::nullopt;
    uint32_t n = eng::relay::FrameLength(head);
    if (n == 0 || n > eng::relay::kMaxFrame) return std::nullopt;
    Frame f;
    f.body.resize(n);
    // Once a frame has begun, the rest of it is waited for even when the caller only peeks.
    if (!ReadExact(reinterpret_cast<unsigned char*>(f.body.data()), n, std::max(wait, std::chrono::milliseconds(2000))))
      return std::nullopt;
    f.op = static_cast<Op>(static_cast<unsigned char>(f.body[0]));
    return f;
  }
  // The next frame of this kind, skipping others (pongs, say); nothing when none comes in time.
  std::optional<Frame> Expect(Op op, std::chrono::milliseconds wait = std::chrono::milliseconds(2000)) {
    auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
      auto f = Next(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()));
      if (!f) return std::nullopt;
      if (f->op == op) return f;
    }
    return std::nullopt;
  }
  // True when the server closed the connection within the time.
  bool ClosedWithin(std::chrono::milliseconds wait) {
    auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{fd_, POLLIN, 0};
      int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
      if (poll(&p, 1, left > 0 ? left : 0) <= 0) continue;
      char buf[4096];
      ssize_t n = recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) return true;
    }
    return false;
  }

 private:
  bool ReadExact(unsigned char* out, size_t n, std::chrono::milliseconds wait) {
    auto until = std::chrono::steady_clock::now() + wait;
    size_t at = 0;
    while (at < n) {
      int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, std::max(left, 0)) <= 0) return false;
      ssize_t got = recv(fd_, out + at, n - at, 0);
      if (got <= 0) return false;
      at += static_cast<size_t>(got);
    }
    return true;
  }
  int fd_ = -1;
};

}  // namespace relay_test
