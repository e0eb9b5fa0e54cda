/*
 * Holds the one clock state, created on first use, behind Time's accessors.
 */
#include "engine/time/Time.h"

namespace eng {
Time::State& Time::s() {
  static State st;
  return st;
}
}  // namespace eng
