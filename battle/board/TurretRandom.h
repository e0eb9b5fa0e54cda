#pragma once
#include <array>
#include <cstdint>

// The seeded generator of a battle side: a subtractive generator (Knuth) whose integer state
// and range step are fixed exactly, so both devices of a PvP match and every replay of the
// tutorial draw the same summons and merges from the same seed. Integer arithmetic wraps like
// 32-bit two's complement; one draw is always exactly one step, whatever the range.
class TurretRandom {
 public:
  static constexpr int32_t MBIG = 2147483647;
  static constexpr int32_t MSEED = 161803398;

  explicit TurretRandom(int32_t seed = 0) { Seed(seed); }
  void Seed(int32_t seed);
  // One step of the generator: a value in [0, MBIG).
  int32_t Sample();
  // min + integer part of (r / MBIG * (max - min)) in double precision.
  int Next(int min, int max);

 private:
  std::array<int32_t, 56> T_{};
  int a_ = 0;
  int b_ = 21;
};
