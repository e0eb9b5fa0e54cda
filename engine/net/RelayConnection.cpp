/*
 * Carries length-prefixed frames over one non-blocking TCP socket, driven by repeated calls to
 * Poll. Open starts the connect and Send only appends to out_; Poll finishes the connect, writes
 * what the socket accepts, reads into in_ and cuts complete frames from it. Errors met in Open or
 * while reading wait in pendingError_ until Poll reports them. Callbacks may close the connection,
 * so Poll checks state_ again after them.
 */
#include "engine/net/RelayConnection.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/net/RelayWire.h"

namespace eng {

RelayConnection::~RelayConnection() { Close(); }

void RelayConnection::Open(const std::string& host, uint16_t port) {
  Close();
  in_.clear();
  out_.clear();
  pendingError_.clear();
  opened_ = std::chrono::steady_clock::now();
  state_ = State::Connecting;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
    pendingError_ = "cannot resolve " + host;
    return;
  }
  fd_ = socket(found->ai_family, SOCK_STREAM, 0);
  if (fd_ >= 0) {
    // Must be set before connect, which would otherwise block until the relay answers.
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (connect(fd_, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS) {
      pendingError_ = std::string("cannot connect: ") + std::strerror(errno);
    }
  } else {
    pendingError_ = "no socket";
  }
  freeaddrinfo(found);
}

void RelayConnection::Send(std::string frame) {
  // While still connecting, frames are kept and go out once the connection is open.
  if (state_ == State::Closed) return;
  out_.append(frame);
}

void RelayConnection::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  state_ = State::Closed;
}

void RelayConnection::Fail(const std::string& why) {
  // Closes first, so onClosed already sees state() as Closed.
  Close();
  if (onClosed) onClosed(why);
}

void RelayConnection::Poll() {
  if (state_ == State::Closed) return;
  if (!pendingError_.empty()) {
    Fail(pendingError_);
    return;
  }
  if (state_ == State::Connecting) {
    pollfd p{fd_, POLLOUT, 0};
    if (poll(&p, 1, 0) <= 0) {
      if (std::chrono::steady_clock::now() - opened_ > connectTimeout) Fail("no answer");
      return;
    }
    int err = 0;
    socklen_t len = sizeof err;
    // A failed connect also makes the socket ready, so SO_ERROR tells success from failure.
    getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
    if (err != 0) {
      Fail(std::string("cannot connect: ") + std::strerror(err));
      return;
    }
    state_ = State::Open;
    connectTime_ = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - opened_);
    if (onOpen) onOpen();
    if (state_ != State::Open) return;
  }
  while (!out_.empty()) {
    ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
    if (n > 0) {
      // The socket may take only part of the data; the rest stays at the front for the next
      // attempt.
      out_.erase(0, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    Fail("the relay closed the connection");
    return;
  }
  char buf[16384];
  for (;;) {
    ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n > 0) {
      in_.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // Frames that came before the close are still handed on first.
    pendingError_ = "the relay closed the connection";
    break;
  }
  size_t at = 0;
  while (in_.size() - at >= 4 && state_ == State::Open) {
    uint32_t len = relay::FrameLength(reinterpret_cast<const unsigned char*>(in_.data() + at));
    // A frame holds at least its operation byte, so length 0 is malformed. The upper bound stops
    // in_ from waiting for an absurd length.
    if (len == 0 || len > relay::kMaxFrame) {
      in_.clear();
      Fail("the relay sent a malformed frame");
      return;
    }
    // The frame is incomplete: its prefix and partial body stay in in_ for a later Poll. A length
    // of 5 needs 9 bytes in all.
    if (in_.size() - at - 4 < len) break;
    // A copy of its own, so the view given to onFrame stays valid even if the callback reopens the
    // connection and clears in_.
    std::string body = in_.substr(at + 4, len);
    at += 4 + len;
    if (onFrame) onFrame(body);
  }
  if (state_ != State::Open) return;
  // Handled frames are removed in one go, not by shifting the buffer after each.
  in_.erase(0, at);
  if (!pendingError_.empty()) Fail(pendingError_);
}

}  // namespace eng
