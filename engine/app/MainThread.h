#pragma once
#include <functional>

namespace eng {

// Work finished on another thread is posted here and runs on the main thread at the start of
// the next frame, in the order it was posted.
class MainThread {
 public:
  static void Post(std::function<void()> fn);
  static void Drain();
  static size_t pending();
};

}  // namespace eng
