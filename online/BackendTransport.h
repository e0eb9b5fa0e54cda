#pragma once
#include <functional>
#include <memory>
#include <string>

#include "server/backend/Protocol.h"

namespace backend {
class Backend;
}

// The road to the game backend. A request goes out and its response comes back on the main thread in a
// later frame, never inside Send, and exactly once: a transport failure or time-out comes back as a
// response with ErrorCode::kTransport.
class BackendTransport {
 public:
  using Callback = std::function<void(backend::Response)>;
  virtual ~BackendTransport() = default;
  virtual void Send(backend::Request request, Callback callback) = 0;
  // For the log: "in-process (backend.db)" or the server's address.
  virtual std::string Describe() const = 0;
  // The service itself when it runs inside the game (so its other doors, like the reward server, can be
  // opened on loopback); null for a remote server.
  virtual std::shared_ptr<backend::Backend> localService() const { return nullptr; }

  // The transport the game uses. Without a choice, the in-process backend on the data folder's
  // "backend.db" is made on first use.
  static BackendTransport& Current();
  static void SetCurrent(std::unique_ptr<BackendTransport> transport);
  // Drops the current transport (tests, shutdown); the next Current() makes the default again.
  static void Reset();
};
