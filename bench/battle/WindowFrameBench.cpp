// Speed target of a stage battle in the window: one frame of the "Game" scene with 100 monsters
// on the path, drawn and presented through SDL, costs under 4 ms of the main thread's CPU. Run it
// under a virtual display (xvfb-run -a build/bin/bench_window); without a display it is skipped.
// The time reported is the main thread's CPU time per frame: the window waits for the next 60 Hz
// frame between frames, and a software rasteriser may work on threads of its own.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>
#include <cstdlib>

#include "battle/board/Board.h"
#include "bench/battle/BenchGame.h"
#include "engine/app/Engine.h"

namespace {

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

static void BM_WindowStageFrame_100Monsters(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    state.SkipWithError("skipped: no display; run it under a virtual one: xvfb-run -a build/bin/bench_window");
    return;
  }
  const char* why = nullptr;
  if (!benchgame::StartGame(false, &why)) {
    state.SkipWithError(why);
    return;
  }
  if (!benchgame::PopulatedStage()) {
    state.SkipWithError("the stage battle did not start");
    return;
  }
  double monsters = 0, cpu = 0;
  int64_t frames = 0;
  // What the frames asked of the renderer, so a change in the drawing shows beside the time.
  int64_t calls = 0, batches = 0, triangles = 0, textures = 0;
  eng::Renderer* renderer = eng::Engine::Get().renderer();
  for (auto _ : state) {
    int64_t calls0 = renderer->geometryCalls, triangles0 = renderer->trianglesDrawn;
    int64_t textures0 = renderer->texturesCreated, batches0 = renderer->geometryBatches;
    double start = ThreadCpuSeconds();
    eng::Engine::Get().RunFrames(1);
    double spent = ThreadCpuSeconds() - start;
    state.SetIterationTime(spent);
    if (Board* now = benchgame::Playing()) {
      monsters += static_cast<double>(now->listMonster.size());
      cpu += spent;
      ++frames;
      calls += renderer->geometryCalls - calls0;
      batches += renderer->geometryBatches - batches0;
      triangles += renderer->trianglesDrawn - triangles0;
      textures += renderer->texturesCreated - textures0;
      continue;
    }
    state.PauseTiming();
    bool ok = benchgame::PopulatedStage() != nullptr;
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the next stage battle did not start");
      break;
    }
  }
  state.counters["monsters"] = frames ? monsters / static_cast<double>(frames) : 0;
  state.counters["main_thread_cpu_ms"] = frames ? 1000.0 * cpu / static_cast<double>(frames) : 0;
  double n = frames ? static_cast<double>(frames) : 1;
  state.counters["draw_calls"] = static_cast<double>(calls) / n;
  state.counters["batches"] = static_cast<double>(batches) / n;
  state.counters["triangles"] = static_cast<double>(triangles) / n;
  state.counters["textures_made"] = static_cast<double>(textures) / n;
}
BENCHMARK(BM_WindowStageFrame_100Monsters)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
