#include "engine/app/MainThread.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {
struct Q {
  std::mutex mu;
  std::vector<std::function<void()>> items;
  // Set with the first item of a batch, so a frame with nothing posted takes no lock.
  std::atomic<bool> any{false};
};
Q& St() {
  static Q q;
  return q;
}
}  // namespace

void MainThread::Post(std::function<void()> fn) {
  std::lock_guard lk(St().mu);
  St().items.push_back(std::move(fn));
  St().any.store(true, std::memory_order_release);
}

void MainThread::Drain() {
  // An item posted after this look waits for the next frame, as one posted after the swap does.
  if (!St().any.load(std::memory_order_acquire)) return;
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lk(St().mu);
    batch.swap(St().items);
    St().any.store(false, std::memory_order_relaxed);
  }
  for (auto& fn : batch) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error("Main-thread work failed: {0}", e.what());
    }
  }
}

size_t MainThread::pending() {
  std::lock_guard lk(St().mu);
  return St().items.size();
}

}  // namespace eng
