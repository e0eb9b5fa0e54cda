#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace backend {

// The backend's sense of time, in Unix seconds (UTC). Injected so that tests can move days forward.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t Now() const = 0;
};

class SystemClock final : public Clock {
 public:
  int64_t Now() const override {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
};

// A clock that moves only when told to; safe to read from server threads while a test moves it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t start) : now_(start) {}
  int64_t Now() const override { return now_.load(); }
  void Set(int64_t t) { now_.store(t); }
  void Advance(int64_t seconds) { now_.fetch_add(seconds); }

 private:
  std::atomic<int64_t> now_;
};

inline constexpr int64_t kSecondsPerDay = 86400;

// Server days are UTC days.
inline int64_t UtcDay(int64_t unixSeconds) {
  return unixSeconds >= 0 ? unixSeconds / kSecondsPerDay : (unixSeconds - kSecondsPerDay + 1) / kSecondsPerDay;
}

// "2026-12-27T12:00:00Z"
std::string IsoUtc(int64_t unixSeconds);

}  // namespace backend
