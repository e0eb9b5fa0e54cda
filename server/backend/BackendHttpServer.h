#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/backend/Backend.h"

namespace backend {

// JSON over HTTP/1.1 (HTTPS when given a certificate and key) in front of a Backend; the wire format is in
// Protocol.h. Bad input (malformed or too deeply nested JSON, an oversized, compressed or form-encoded body, an
// unknown path or call) gets a clear error reply and the server goes on serving.
//
// Sockets are non-blocking and watched by one epoll set that the worker threads share; a worker only reads what
// has already arrived, so a slow or idle client never holds a worker. Every connection has a deadline: a request
// must arrive whole within requestTimeout of its first byte (of the accept, for the TLS handshake), an idle
// keep-alive connection is closed after idleTimeout, and a reply must be taken within requestTimeout. One address
// may hold at most maxConnectionsPerAddress connections. The port is never shared with another process.
class BackendHttpServer {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port (see port())
    std::string certFile;
    std::string keyFile;
    size_t maxBodyBytes = 1024 * 1024;  // room for the largest progress record, escaped
    size_t maxHeadBytes = 16 * 1024;
    int threads = 32;
    int maxConnections = 4096;
    int maxConnectionsPerAddress = 64;
    std::chrono::milliseconds requestTimeout{10000};
    std::chrono::milliseconds idleTimeout{5000};
    // Serve only the reward server's claim (POST .../GameReward.aspx, a form with "idx" and "gameid", answered
    // with the rubies as a decimal text); the game's own calls are refused.
    bool rewardOnly = false;
  };

  BackendHttpServer(Backend& backend, Options options);
  ~BackendHttpServer();
  BackendHttpServer(const BackendHttpServer&) = delete;
  BackendHttpServer& operator=(const BackendHttpServer&) = delete;

  // Binds and starts serving on threads of its own; false (with error()) when it cannot.
  bool Start();
  // Serves until Stop; false when it cannot bind.
  bool Run();
  void Stop();
  int port() const { return port_; }
  const std::string& error() const { return error_; }
  // Open client connections (tests).
  int connections() const;

 private:
  struct Conn;
  using Clock = std::chrono::steady_clock;

  bool Bind();
  void Worker();
  void Sweeper();
  void Accept();
  void Serve(const std::shared_ptr<Conn>& c);
  // Reads what has arrived; false when the peer is gone or the socket failed.
  bool ReadSome(Conn& c);
  // Answers every whole request in the buffer; false once the connection is to close after its replies.
  bool Answer(Conn& c);
  // Writes what it can; true when everything queued went out.
  bool Flush(Conn& c, bool& failed);
  void Arm(Conn& c, bool forWrite);
  void Close(Conn& c);
  std::string HandleReward(const std::string& method, const std::map<std::string, std::string>& headers,
                           const std::string& body, bool keepAlive);
  std::string HandleRequest(const std::string& method, const std::string& target,
                            const std::map<std::string, std::string>& headers, const std::string& body, bool keepAlive);

  Backend& backend_;
  Options options_;
  int listenFd_ = -1;
  int epollFd_ = -1;
  int wakeFd_ = -1;
  void* tls_ = nullptr;  // SSL_CTX when serving HTTPS
  int port_ = 0;
  std::string error_;

  mutable std::mutex connsMutex_;
  std::unordered_map<uint64_t, std::shared_ptr<Conn>> conns_;
  std::unordered_map<std::string, int> perAddress_;
  uint64_t nextId_ = 2;  // 0: the listening socket, 1: the wake-up event

  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;
  std::thread sweeper_;
  std::mutex stopMutex_;
  std::condition_variable stopWake_;
  bool running_ = false;
};

}  // namespace backend
