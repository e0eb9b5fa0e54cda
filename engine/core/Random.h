#pragma once
#include <cstdint>

namespace eng {

// A small, fully specified generator (xoshiro128** seeded through splitmix32), so a seeded
// run repeats exactly on every machine and standard library.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 1) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t NextU32();
  // [min, max); returns min when max <= min.
  int Range(int min, int max);
  // [min, max], both ends reachable.
  float Range(float min, float max);
  // [0, 1], both ends reachable.
  float Value();

 private:
  uint32_t s_[4];
};

// The engine's shared random source: skill rolls, shuffles, weighted picks and other draws
// that need not be replayed on another device.
class Random {
 public:
  static void InitState(uint32_t seed);  // logs the seed, so a run can be repeated
  static uint32_t seed();
  static int Range(int min, int max) { return gen().Range(min, max); }
  static float Range(float min, float max) { return gen().Range(min, max); }
  static float value() { return gen().Value(); }
  static RandomGenerator& gen();
};

}  // namespace eng
