#include "engine/app/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {
struct Q {
  std::mutex mu;
  std::vector<std::function<void()>> items;
};
Q& St() {
  static Q q;
  return q;
}
}  // namespace

void MainThread::Post(std::function<void()> fn) {
  std::lock_guard lk(St().mu);
  St().items.push_back(std::move(fn));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lk(St().mu);
    batch.swap(St().items);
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
