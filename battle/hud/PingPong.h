#pragma once
#include <cmath>

// The triangle wave the little animators share: rises from 0 to `length` and falls back, period
// 2 x `length`. Negative times fold the same way, so a wave started from any offset stays in
// 0..length.
inline float PingPong(float t, float length) {
  if (!(length > 0)) return 0;
  float period = length * 2;
  float r = t - std::floor(t / period) * period;
  return length - std::fabs(r - length);
}
