#include "engine/core/Random.h"

#include "engine/core/Log.h"

namespace eng {

namespace {
uint32_t SplitMix32(uint32_t& x) {
  uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}
uint32_t Rotl(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

struct Shared {
  RandomGenerator gen{1};
  uint32_t seed = 1;
};
Shared& Sh() {
  static Shared s;
  return s;
}
}  // namespace

void RandomGenerator::Seed(uint32_t seed) {
  uint32_t x = seed;
  for (auto& v : s_) v = SplitMix32(x);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t RandomGenerator::NextU32() {
  uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift keeps it unbiased enough for game rolls and fully portable.
  uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r));
}

float RandomGenerator::Value() {
  // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) {
  float t = Value();
  // min + (max - min) * 1 can round to just below max; the ends are returned as given.
  if (t <= 0) return min;
  if (t >= 1) return max;
  float v = min + (max - min) * t;
  if (max >= min) return v < min ? min : (v > max ? max : v);
  return v < max ? max : (v > min ? min : v);
}

void Random::InitState(uint32_t seed) {
  Sh().seed = seed;
  Sh().gen.Seed(seed);
  Log::Info("Random seed {0}", seed);
}
uint32_t Random::seed() { return Sh().seed; }
RandomGenerator& Random::gen() { return Sh().gen; }

}  // namespace eng
