/*
 * Tests NaN and both int limits before the cast, because casting such floats is undefined.
 */
#include "battle/board/BoardTurret.h"

#include <cmath>
#include <limits>

int BoardTurret::TruncToInt(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
