#pragma once
// The PvP relay: rooms of two players inside lobbies keyed by (app id, app version), and events passed
// from one player of a room to the other, in order. It speaks the frames of engine/net/RelayWire.h
// over TCP. Every operation runs on the server's one network thread, so a join either takes a seat in
// a live room or fails: no room can empty and take a new player at the same time.
//
// Safe by default: a connection does nothing before the backend has accepted its session ticket; a
// room seats only its two original players (a rejoin needs the same session); frames have a size cap;
// a connection that sends no complete frame within the keep-alive time is closed; a malformed frame,
// an operation out of order or a reader that cannot keep up closes only that connection.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/relay/TicketChecker.h"

namespace relay {

struct Region {
  std::string code;
  std::string host;
  uint16_t port = 0;
};

struct RelayConfig {
  std::string host = "127.0.0.1";
  uint16_t port = 0;  // 0: any free port (see RelayServer::port)
  // The region this server is the master of, and the other regions' relays that the region list names.
  std::string region = "local";
  std::vector<Region> peers;
  // A connection that sends no complete frame for this long is closed (the client pings every 2 s).
  std::chrono::milliseconds keepAlive{10000};
  size_t maxConnections = 20000;
  // A reader whose unsent frames pass this many bytes is closed; unreliable events are dropped for it
  // once its unsent frames pass the smaller figure.
  size_t maxQueuedBytes = 1 << 20;
  size_t unreliableDropBytes = 256 << 10;
  size_t checkThreads = 2;
  std::function<void(const std::string&)> log;  // stderr when empty
};

class RelayServer {
 public:
  struct Stats {
    size_t connections = 0;
    size_t rooms = 0;
    uint64_t events = 0;      // events passed on
    uint64_t closedBad = 0;   // connections closed for a malformed frame or a protocol fault
    uint64_t closedIdle = 0;  // connections closed by the keep-alive time-out
  };

  RelayServer(RelayConfig config, std::shared_ptr<TicketChecker> checker);
  ~RelayServer();
  RelayServer(const RelayServer&) = delete;
  RelayServer& operator=(const RelayServer&) = delete;

  // Binds and starts serving on a thread of its own. False with a message when the address cannot be used.
  bool Start(std::string* error);
  void Stop();
  uint16_t port() const { return port_; }
  Stats stats() const;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
  std::thread thread_;
  uint16_t port_ = 0;
};

}  // namespace relay
