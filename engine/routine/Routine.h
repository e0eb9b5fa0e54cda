#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

// What a routine can wait for between its steps.
struct WaitForSeconds {
  float seconds;
};  // scaled game time
struct WaitForSecondsRealtime {
  float seconds;
};                             // real time, ignores the time scale
struct NextFrame {};           // resumes after next frame's Update
struct WaitForEndOfFrame {};   // after this frame's LateUpdate and render
struct WaitForFixedUpdate {};  // after the next fixed step
struct WaitUntil {
  std::function<bool()> done;
};
struct WaitWhile {
  std::function<bool()> busy;
};

enum class WaitKind : uint8_t { None, Frame, ScaledTime, RealTime, EndOfFrame, FixedStep, Until, While };

// A routine: a C++20 coroutine owned by a component (Component::StartCoroutine), resumed by
// the engine between frames. `co_await` another Routine to run it to its end first.
class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;         // time to reach for the timed waits
    int64_t issuedFrame = 0;  // a wait never ends in the frame that issued it
    std::function<bool()> pred;
    std::coroutine_handle<promise_type> child;  // a routine we are waiting on
    bool done = false;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForEndOfFrame);
    std::suspend_always await_transform(WaitForFixedUpdate);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);

    struct ChildAwaiter {
      std::coroutine_handle<promise_type> childHandle;
      bool await_ready() const noexcept { return !childHandle || childHandle.done(); }
      bool await_suspend(std::coroutine_handle<promise_type> parent);
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine&& r);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Identifies a started routine; StopCoroutine takes it.
struct RoutineId {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineId&) const = default;
};

}  // namespace eng
