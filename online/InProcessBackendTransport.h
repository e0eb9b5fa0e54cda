#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "online/BackendTransport.h"

namespace backend {
class Backend;
class Clock;
}  // namespace backend

// The game's default backend: the service runs inside the game, on its own worker thread so that its
// database work never holds up a frame; replies arrive on the main thread in a later frame, in the order
// the requests were sent.
class InProcessBackendTransport final : public BackendTransport {
 public:
  // `service` may be null: every request then fails (the store could not be opened).
  InProcessBackendTransport(std::shared_ptr<backend::Backend> service, std::string description);
  ~InProcessBackendTransport() override;

  // The service on the data folder's "backend.db", with the title data seeded from the resources. The
  // service keeps the system's time unless given a clock (tests move theirs from day to day).
  static std::unique_ptr<InProcessBackendTransport> OpenDefault(std::shared_ptr<const backend::Clock> clock = nullptr);
  // The same on any database file and title-data folder (tests, tools).
  static std::unique_ptr<InProcessBackendTransport> Open(const std::string& dbPath, const std::string& titleDataDir,
                                                         std::shared_ptr<const backend::Clock> clock = nullptr);
  // The store's receipt key of the backend on dbPath: "store.key" beside it (the store stand-in signs with it).
  static std::filesystem::path StoreKeyFile(const std::string& dbPath);

  void Send(backend::Request request, Callback callback) override;
  std::string Describe() const override { return description_; }
  backend::Backend* service() const { return service_.get(); }
  std::shared_ptr<backend::Backend> localService() const override { return service_; }

 private:
  struct Job {
    backend::Request request;
    Callback callback;
  };
  void Loop();

  std::shared_ptr<backend::Backend> service_;
  std::string description_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  std::thread worker_;
};
