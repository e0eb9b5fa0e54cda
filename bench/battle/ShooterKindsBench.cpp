// Speed and memory targets of the shooting kinds with hit skills: one fixed step of a board with
// 35 of them at merge level 7 and 100 monsters under 50 microseconds, and no heap allocation per
// shot once the effect pool is warm (the allocations of the measured steps are counted).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "battle/board/Board.h"
#include "battle/effects/RecycleCtr.h"
#include "bench/battle/BenchBoard.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// Every allocation of the program is counted; the benchmark reads the count around its steps.
// The replaced operators pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

const std::vector<int> kSkillKinds = {6,  7,  8,  9,  10, 13, 16, 19, 20, 22, 23, 25, 26, 29,
                                      30, 35, 36, 37, 38, 41, 43, 48, 49, 51, 53, 55, 58, 59};
// The aura, economy, merge-skill and path-control kinds as four decks of five that together hold
// all of them (the last deck fills up with tile auras, the kinds that touch their neighbours).
const std::vector<int> kSupportDecks[] = {
    {14, 15, 17, 18, 24}, {28, 31, 39, 42, 44}, {45, 46, 47, 54, 56}, {57, 61, 14, 15, 28}};
// The plain shooters, for comparison: what the board, the monsters and the plain shots cost.
const std::vector<int> kPlainKinds = {1, 2, 3, 4, 5};

void FixedStep(benchmark::State& state, const std::vector<int>& kinds) {
  benchboard::FullBoard full("Bench", {5, 6, 7, 8, 9}, kinds);
  Board& b = full.board();
  // Warm the pool up to its steady size before measuring.
  for (int i = 0; i < 1000; ++i) full.Step();
  long long steps = 0;
  long long before = gAllocations.load();
  for (auto _ : state) {
    full.Step();
    ++steps;
  }
  long long allocations = gAllocations.load() - before;
  state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
  state.counters["effects"] = static_cast<double>(b.recycleCtr->list().size());
  state.counters["monsters"] = static_cast<double>(b.listMonster.size());
  state.counters["turrets"] = static_cast<double>(b.GetTurrets().size());
}

}  // namespace

static void BM_ShooterKinds_FixedStep_35Turrets_100Monsters(benchmark::State& state) { FixedStep(state, kSkillKinds); }
BENCHMARK(BM_ShooterKinds_FixedStep_35Turrets_100Monsters)->Unit(benchmark::kMicrosecond);
static void BM_PlainKinds_FixedStep_35Turrets_100Monsters(benchmark::State& state) { FixedStep(state, kPlainKinds); }
BENCHMARK(BM_PlainKinds_FixedStep_35Turrets_100Monsters)->Unit(benchmark::kMicrosecond);
static void BM_SupportKinds_FixedStep_35Turrets_100Monsters(benchmark::State& state) {
  FixedStep(state, kSupportDecks[state.range(0)]);
}
BENCHMARK(BM_SupportKinds_FixedStep_35Turrets_100Monsters)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
