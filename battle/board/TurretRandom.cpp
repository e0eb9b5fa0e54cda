/*
 * Draws repeatable numbers from a 55-entry subtractive table: Seed fills and mixes it, Sample
 * steps two indices through it and writes the difference back, and Next scales one sample into a
 * range.
 */
#include "battle/board/TurretRandom.h"

namespace {
// Wrapping 32-bit arithmetic, as the generator's state is defined.
int32_t Sub(int32_t x, int32_t y) { return static_cast<int32_t>(static_cast<uint32_t>(x) - static_cast<uint32_t>(y)); }
int32_t Add(int32_t x, int32_t y) { return static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(y)); }
}  // namespace

void TurretRandom::Seed(int32_t seed) {
  int64_t absSeed = seed < 0 ? -static_cast<int64_t>(seed) : seed;
  // INT32_MIN has no positive 32-bit counterpart, so MBIG stands in for its absolute value.
  int32_t sub = seed == INT32_MIN ? MBIG : static_cast<int32_t>(absSeed);
  int32_t mj = Sub(MSEED, sub);
  T_.fill(0);
  T_[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i = 1..54 reaches each slot 1..54 once, in the order 21, 42, 8
    // and so on.
    int k = (21 * i) % 55;
    T_[k] = mk;
    mk = Sub(mj, mk);
    if (mk < 0) mk = Add(mk, MBIG);
    mj = T_[k];
  }
  for (int round = 0; round < 4; ++round) {
    for (int i = 1; i < 56; ++i) {
      T_[i] = Sub(T_[i], T_[1 + (i + 30) % 55]);
      if (T_[i] < 0) T_[i] = Add(T_[i], MBIG);
    }
  }
  a_ = 0;
  b_ = 21;
}

int32_t TurretRandom::Sample() {
  if (++a_ >= 56) a_ = 1;
  if (++b_ >= 56) b_ = 1;
  int32_t r = Sub(T_[a_], T_[b_]);
  if (r == MBIG) r = MBIG - 1;
  if (r < 0) r = Add(r, MBIG);
  T_[a_] = r;
  return r;
}

int TurretRandom::Next(int min, int max) {
  int32_t r = Sample();
  double span = static_cast<double>(max) - static_cast<double>(min);
  // The fraction is below 1, so for max above min the result stays below max: min 1, max 4 and a
  // fraction of 0.5 give 1 + 1 = 2.
  return min + static_cast<int>(static_cast<double>(r) / static_cast<double>(MBIG) * span);
}
