// Speed targets of the battle: one fixed step of a board with 35 turrets of kinds 1 to 5 at
// merge level 7 and 100 monsters under 20 microseconds on one core; a whole infinity battle
// with the greedy player at 10,000 game seconds per wall second or more.
#include <benchmark/benchmark.h>

#include <chrono>

#include "battle/BattleHost.h"
#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/TurretPrefabs.h"
#include "battle/effects/BattlePrefabs.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Physics2D.h"
#include "tools/td-sim/SimBattle.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretKindFactory.h"

namespace {

void InitEngine() {
  if (eng::Engine::Get().initialized()) return;
  eng::EngineConfig cfg;
  cfg.logToFile = false;
  cfg.seedSet = true;
  cfg.seed = 3;
  eng::Engine::Get().Init(cfg);
  TurretKindFactory::InstallForBattles();
  QK::XML::ReaderXmlJson::Instance();
}

class BenchHost : public BattleHost {
 public:
  int GameMode() const override { return BattleMode::Stage; }
  eng::Vector2 GetUISizeDelta() const override { return {720, 1280}; }
  const eng::GameObject* GetPrefabTurret(int index) override { return turrets.Get(index, holder, *prefabs); }
  TurretPrefabs turrets;
  eng::GameObject* holder = nullptr;
  BattlePrefabs* prefabs = nullptr;
};

// An 8 x 8 board: the path runs along row 0, down column 7 and back along row 7; the 42 tiles
// inside hold the turrets.
std::string FullMap() {
  std::string map = "8,8@T";
  for (int y = 1; y <= 6; ++y)
    for (int x = 0; x <= 6; ++x) map += "|" + std::to_string(x) + "," + std::to_string(y);
  map += "@free@P";
  for (int x = 0; x <= 7; ++x) map += "|" + std::to_string(x) + ",0";
  for (int y = 1; y <= 7; ++y) map += "|7," + std::to_string(y);
  for (int x = 6; x >= 0; --x) map += "|" + std::to_string(x) + ",7";
  return map;
}

}  // namespace

static void BM_BoardFixedStep_35Turrets_100Monsters(benchmark::State& state) {
  InitEngine();
  BenchHost host;
  BattlePrefabs prefabs;
  auto* root = eng::GameObject::Create("Bench");
  host.holder = eng::GameObject::Create("Templates", root);
  prefabs.Build(host.holder);
  host.prefabs = &prefabs;
  BattleHost::SetCurrent(&host);
  auto side = prefabs.BuildSide(root, "Side");
  side.player->Init(0, "Bench", BattleMode::Stage, 300, 3, 1, 1);
  side.player->SetGameBoard(FullMap(), "S,1,x,x,x,x,601,100000,", {0, 1, 2, 3, 4}, {7, 7, 7, 7, 7}, {1, 1, 1, 1, 1});
  side.player->set_isPlaying(true);
  Board& b = *side.board;
  int placed = 0;
  for (int y = 1; y <= 6 && placed < 35; ++y)
    for (int x = 0; x <= 6 && placed < 35; ++x) {
      BoardTurret* t = b.CreateTurret(placed % 5);
      b.PutTurret(t, x, y, false);
      t->init(&b, t->tile.get(), 7, 1, 7);
      t->SetMergeLevel(7);
      ++placed;
    }
  // Monsters that never die, spread along the path; the warp puts the ones at the goal back.
  int len = static_cast<int>(b.listMove.size());
  for (int i = 0; i < 100; ++i) {
    b.CreateMonster(650, false, i, 0, -1, 0);
    Monster* m = b.listMonster.back().get();
    m->SetConnetSetting(1 + (i * (len - 3)) / 100, 0.5f, 2000000000);
  }
  b.isWarp = true;
  // Warm the pool up to its steady size before measuring.
  for (int i = 0; i < 200; ++i) {
    side.player->UpdateGameBoard(0.02f);
    eng::Physics2D::Step();
    eng::World::Get().ProcessDestroys();
  }
  for (auto _ : state) {
    side.player->UpdateGameBoard(0.02f);
    eng::Physics2D::Step();
    eng::World::Get().ProcessDestroys();
  }
  state.counters["monsters"] = static_cast<double>(b.listMonster.size());
  state.counters["turrets"] = static_cast<double>(b.GetTurrets().size());
  BattleHost::SetCurrent(nullptr);
  eng::DestroyImmediate(root);
}
BENCHMARK(BM_BoardFixedStep_35Turrets_100Monsters)->Unit(benchmark::kMicrosecond);

static void BM_InfinityBattle_Greedy(benchmark::State& state) {
  InitEngine();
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
