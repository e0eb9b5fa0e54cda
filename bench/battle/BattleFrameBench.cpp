// Speed target of a stage battle on screen: one whole frame of the "Game" scene (battle
// controller, both boards, the HUD, the board view and the UI drawing pass) with 100 monsters on
// the path costs under 4 ms of CPU. The headless renderer answers every drawing call the window
// makes, so the frame's own work is measured; only the window's rasterising is left out.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "battle/board/Board.h"
#include "bench/battle/BenchGame.h"
#include "engine/app/Engine.h"

using benchgame::Playing;
using benchgame::PopulatedStage;

static void BM_StageBattleFrame_100Monsters(benchmark::State& state) {
  const char* why = nullptr;
  if (!benchgame::StartGame(true, &why)) {
    state.SkipWithError(why);
    return;
  }
  if (!PopulatedStage()) {
    state.SkipWithError("the stage battle did not start");
    return;
  }
  double monsters = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    eng::Engine::Get().RunFrames(1);
    if (Board* now = Playing()) {
      monsters += static_cast<double>(now->listMonster.size());
      ++frames;
      continue;
    }
    // The stage ended meanwhile: a fresh one, set up off the clock.
    state.PauseTiming();
    bool ok = PopulatedStage() != nullptr;
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the next stage battle did not start");
      break;
    }
  }
  state.counters["monsters"] = frames ? monsters / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_StageBattleFrame_100Monsters)->Unit(benchmark::kMillisecond)->MinTime(2.0);
