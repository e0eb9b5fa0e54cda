#pragma once
#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace moreserver {

// A small static server for the cross-promotion catalogue: it answers GET requests for the files of one
// folder on 127.0.0.1 only, writes its own address for "{BASE}" in the JSON files it sends, and stops by
// itself after a number of requests. Plain file paths only: a path with an empty, hidden or ".." segment
// or any character outside letters, digits, '.', '_', '-' and '/' is answered 404.
class CatalogueServer {
 public:
  struct Options {
    std::string dir;  // the catalogue folder
    int port = 0;     // 0: any free port
    // Stops answering (and listening) after this many requests.
    size_t maxRequests = 10000;
    // Files larger than this are refused (500).
    size_t maxFileBytes = 8u << 20;
    // Paths answered with only the first half of their bytes and a cut connection, as a dropped download
    // looks (for tests).
    std::set<std::string> cutShort;
  };

  CatalogueServer();
  ~CatalogueServer();
  CatalogueServer(const CatalogueServer&) = delete;
  CatalogueServer& operator=(const CatalogueServer&) = delete;

  bool Start(Options options, std::string& error);
  void Stop();
  bool running() const { return running_; }
  // "http://127.0.0.1:PORT/"
  const std::string& base() const { return base_; }
  // How often a path ("img/game01.png") was asked for since the last Start.
  int Requests(const std::string& path) const;
  size_t totalRequests() const { return total_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  Options options_;
  std::string base_;
  std::atomic<bool> running_{false};
  std::atomic<size_t> total_{0};
  mutable std::mutex mu_;
  std::map<std::string, int> counts_;
};

}  // namespace moreserver
