// Speed target of the trap, mine, strike and rider kinds: one fixed step of a board with 35 of
// them at merge level 7, 100 monsters and the traps and mines they lay on the path under 50
// microseconds. Killing kinds (death mark, bite) thin the monsters out; the board is topped up
// to 100 between measured steps.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/board/Board.h"
#include "battle/effects/RecycleCtr.h"
#include "bench/battle/BenchBoard.h"

namespace {

const std::vector<int> kTrapKinds = {11, 12, 21, 27, 32, 33, 34, 40, 50, 52, 60, 62, 63};

void BM_TrapKinds_FixedStep_35Turrets_100Monsters(benchmark::State& state) {
  benchboard::FullBoard full("TrapBench", {10, 11, 20, 26, 31}, kTrapKinds);
  Board& b = full.board();
  for (int i = 0; i < 1000; ++i) {
    full.Step();
    full.TopUp();
  }
  for (auto _ : state) {
    full.Step();
    if (b.listMonster.size() < 100) {
      state.PauseTiming();
      full.TopUp();
      state.ResumeTiming();
    }
  }
  using K = Recycle_Obj::OBJ_NAME;
  state.counters["traps_on_path"] = b.recycleCtr->CountPlaying(K::Trap) + b.recycleCtr->CountPlaying(K::Mine) +
                                    b.recycleCtr->CountPlaying(K::FireMine);
  state.counters["effects"] = static_cast<double>(b.recycleCtr->list().size());
  state.counters["monsters"] = static_cast<double>(b.listMonster.size());
  state.counters["turrets"] = static_cast<double>(b.GetTurrets().size());
}

}  // namespace

BENCHMARK(BM_TrapKinds_FixedStep_35Turrets_100Monsters)->Unit(benchmark::kMicrosecond);
