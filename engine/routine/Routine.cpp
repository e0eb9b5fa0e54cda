/*
 * Records what a suspended coroutine is waiting for. Awaiting a wait value stores its kind, the
 * current frame and any deadline or predicate in the promise, then suspends; whoever holds the
 * handle reads these fields to decide when to resume. Awaiting another Routine runs it at once and
 * links it as a child if it has not finished.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
void Mark(Routine::promise_type& p, WaitKind k) {
  p.wait = k;
  p.issuedFrame = Time::frameCount();
}
}  // namespace

// Once this returns, the coroutine goes to its final suspend and counts as done, so an awaiting
// parent does not receive the exception.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("A routine stopped on an error: {0}", e.what());
  } catch (...) {
    Log::Error("A routine stopped on an unknown error");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  Mark(*this, WaitKind::ScaledTime);
  // An absolute deadline on the scaled clock: a 1.5 second wait issued at 12.0 ends at 13.5.
  until = Time::timeAsDouble() + static_cast<double>(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  Mark(*this, WaitKind::RealTime);
  until = Time::realtimeSinceStartupAsDouble() + static_cast<double>(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  Mark(*this, WaitKind::Frame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
  Mark(*this, WaitKind::EndOfFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
  Mark(*this, WaitKind::FixedStep);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  Mark(*this, WaitKind::Until);
  pred = std::move(w.done);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  Mark(*this, WaitKind::While);
  pred = std::move(w.busy);
  return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& r) {
  // Releasing the handle keeps the temporary Routine's destructor from destroying the frame.
  return ChildAwaiter{r.release()};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
  // The inner routine runs at once, like a started one; the outer waits only if it must.
  childHandle.resume();
  if (childHandle.done()) {
    childHandle.destroy();
    childHandle = {};
    // False resumes the parent immediately, without costing it a frame.
    return false;
  }
  parent.promise().child = childHandle;
  childHandle = {};
  return true;
}

}  // namespace eng
