/*
 * Runs the backend service on a worker thread and brings its replies back to the main thread. Send
 * queues a job under mu_, Loop takes the jobs one at a time and calls the service with the lock
 * released, and each reply is posted through eng::MainThread. Open builds the service on a
 * database file; if that throws, it still returns a transport, which answers its requests with
 * kInternal. Once stopping_ is set, jobs not yet started are answered with kTransport and never
 * reach the service.
 */
#include "online/InProcessBackendTransport.h"

#include <cstdlib>
#include <exception>

#include "engine/app/MainThread.h"
#include "engine/core/Log.h"
#include "engine/platform/StoreReceipt.h"
#include "engine/prefs/DataDir.h"
#include "engine/resources/Resources.h"
#include "server/backend/Backend.h"
#include "server/backend/SqliteStorage.h"

InProcessBackendTransport::InProcessBackendTransport(std::shared_ptr<backend::Backend> service, std::string description)
    : service_(std::move(service)), description_(std::move(description)) {
  // Loop uses the mutex, the condition and the queue at once, so the thread starts only after they
  // are built; worker_ is declared last for the same reason.
  worker_ = std::thread([this] { Loop(); });
}

InProcessBackendTransport::~InProcessBackendTransport() {
  std::deque<Job> left;
  {
    std::lock_guard lk(mu_);
    stopping_ = true;
    // Taking the waiting jobs out leaves the queue empty, which is what makes Loop return when it
    // wakes.
    left.swap(queue_);
  }
  cv_.notify_all();
  // Waits for the job being handled. Its reply is posted before the errors below, so the answers
  // keep the order of the requests.
  worker_.join();
  for (auto& job : left) {
    if (!job.callback) continue;
    eng::MainThread::Post([cb = std::move(job.callback)] {
      cb(backend::Response::Error(backend::ErrorCode::kTransport, "the backend was closed"));
    });
  }
}

std::filesystem::path InProcessBackendTransport::StoreKeyFile(const std::string& dbPath) {
  return std::filesystem::path(dbPath).parent_path() / "store.key";
}

std::unique_ptr<InProcessBackendTransport> InProcessBackendTransport::Open(
    const std::string& dbPath, const std::string& titleDataDir, std::shared_ptr<const backend::Clock> clock) {
  std::shared_ptr<backend::Backend> service;
  try {
    backend::BackendConfig config;
    config.dataDir = titleDataDir;
    config.log = [](const std::string& text) { eng::Log::Warning("Backend: {0}", text); };
    // The operator's calls (sending mail) are open only with a key from the environment, as on td-server.
    if (const char* k = std::getenv("TD_BACKEND_ADMIN_KEY")) config.adminKey = k;
    // The store stand-in signs its receipts with the same per-install key file that this backend checks them with.
    std::string why;
    if (auto key = eng::StoreReceipt::LoadOrCreateKey(StoreKeyFile(dbPath), &why)) {
      config.storeKey = *key;
    } else {
      // A missing key does not stop the backend from opening; the other calls still work.
      eng::Log::Error("Backend: no store key, so no purchase can be granted: {0}", why);
    }
    service = std::make_shared<backend::Backend>(std::make_shared<backend::SqliteStorage>(dbPath),
                                                 clock ? std::move(clock) : std::make_shared<backend::SystemClock>(),
                                                 std::move(config));
  } catch (const std::exception& e) {
    eng::Log::Error("Backend: the store {0} cannot be opened: {1}", dbPath, e.what());
  }
  // After a failed open the service is null here, and the callers learn of it from the reply to
  // each request.
  return std::make_unique<InProcessBackendTransport>(std::move(service), "in-process (" + dbPath + ")");
}

std::unique_ptr<InProcessBackendTransport> InProcessBackendTransport::OpenDefault(
    std::shared_ptr<const backend::Clock> clock) {
  return Open(eng::DataDir::File("backend.db"), eng::Resources::root() + "/TitleData", std::move(clock));
}

void InProcessBackendTransport::Send(backend::Request request, Callback callback) {
  std::lock_guard lk(mu_);
  if (stopping_) {
    // Posted, not called on the spot: mu_ is held here, and a callback that sent another request
    // would lock it a second time.
    if (callback)
      eng::MainThread::Post([cb = std::move(callback)] {
        cb(backend::Response::Error(backend::ErrorCode::kTransport, "the backend was closed"));
      });
    return;
  }
  queue_.push_back(Job{std::move(request), std::move(callback)});
  cv_.notify_one();
}

void InProcessBackendTransport::Loop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lk(mu_);
      // The condition is checked before sleeping and after each wake-up, so a job queued earlier
      // is not missed and a spurious wake-up does no harm.
      cv_.wait(lk, [&] { return stopping_ || !queue_.empty(); });
      // The wait ends with an empty queue only when stopping_ is set.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    backend::Response res;
    if (!service_) {
      res = backend::Response::Error(backend::ErrorCode::kInternal, "the backend store could not be opened");
    } else {
      // An exception that left the thread function would end the whole program, so it becomes an
      // error reply.
      try {
        res = service_->Handle(job.request);
      } catch (const std::exception& e) {
        res = backend::Response::Error(backend::ErrorCode::kInternal, e.what());
      }
    }
    if (job.callback)
      eng::MainThread::Post([cb = std::move(job.callback), res = std::move(res)]() mutable { cb(std::move(res)); });
  }
}
