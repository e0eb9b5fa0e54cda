#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "server/backend/Backend.h"

namespace httplib {
class Server;
}

namespace backend {

// JSON over HTTP (HTTPS when given a certificate and key) in front of a Backend; the wire format is in
// Protocol.h. Bad input (malformed JSON, an oversized body, an unknown path or call) gets a clear error reply and
// the server goes on serving.
class BackendHttpServer {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port (see port())
    std::string certFile;
    std::string keyFile;
    size_t maxBodyBytes = 1024 * 1024;  // room for the largest progress record, escaped
    int threads = 32;
  };

  BackendHttpServer(Backend& backend, Options options);
  ~BackendHttpServer();

  // Binds and starts serving on a thread of its own; false (with error()) when it cannot.
  bool Start();
  // Serves on the calling thread until Stop; false when it cannot bind.
  bool Run();
  void Stop();
  int port() const { return port_; }
  const std::string& error() const { return error_; }

 private:
  bool Bind();
  void Install();

  Backend& backend_;
  Options options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::string error_;
};

}  // namespace backend
