// Speed targets of the battle: one fixed step of a board with 35 turrets of kinds 1 to 5 at
// merge level 7 and 100 monsters under 20 microseconds on one core; a whole infinity battle
// with the greedy player at 10,000 game seconds per wall second or more.
#include <benchmark/benchmark.h>

#include <chrono>

#include "battle/board/Board.h"
#include "bench/battle/BenchBoard.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "tools/td-sim/SimBattle.h"

static void BM_BoardFixedStep_35Turrets_100Monsters(benchmark::State& state) {
  benchboard::FullBoard full("Bench", {0, 1, 2, 3, 4});
  Board& b = full.board();
  // Warm the pool up to its steady size before measuring.
  for (int i = 0; i < 200; ++i) full.Step();
  for (auto _ : state) full.Step();
  state.counters["monsters"] = static_cast<double>(b.listMonster.size());
  state.counters["turrets"] = static_cast<double>(b.GetTurrets().size());
}
BENCHMARK(BM_BoardFixedStep_35Turrets_100Monsters)->Unit(benchmark::kMicrosecond);

static void BM_InfinityBattle_Greedy(benchmark::State& state) {
  benchboard::InitEngine();
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    auto* root = eng::GameObject::Create("Game");
    auto* sim = root->AddComponent<SimBattle>();
    SimOptions o;
    o.mode = BattleMode::Infinity;
    o.seed = 5;
    o.maxGameSeconds = 1800;
    sim->Setup(o);
    auto start = std::chrono::steady_clock::now();
    eng::Engine::Get().RunUntil([&] { return sim->finished(); }, 400000);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += sim->Summary().gameSeconds;
    eng::DestroyImmediate(root);
  }
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_InfinityBattle_Greedy)->Unit(benchmark::kMillisecond)->Iterations(2);
