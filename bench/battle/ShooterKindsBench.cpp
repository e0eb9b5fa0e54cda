// Speed and memory targets of the shooting kinds with hit skills: one fixed step of a board with
// 35 of them at merge level 7 and 100 monsters under 50 microseconds, and no heap allocation per
// shot once the effect pool is warm (the allocations of the measured steps are counted).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "battle/BattleHost.h"
#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Player.h"
#include "battle/board/TurretPrefabs.h"
#include "battle/effects/BattlePrefabs.h"
#include "battle/effects/RecycleCtr.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Physics2D.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretKindFactory.h"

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

class KindsHost : public BattleHost {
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

void Step(BattlePrefabs::Side& side) {
  side.player->UpdateGameBoard(0.02f);
  eng::Physics2D::Step();
  eng::World::Get().ProcessDestroys();
}

void FixedStep(benchmark::State& state, const std::vector<int>& kinds) {
  if (!eng::Engine::Get().initialized()) {
    eng::EngineConfig cfg;
    cfg.logToFile = false;
    cfg.seedSet = true;
    cfg.seed = 3;
    eng::Engine::Get().Init(cfg);
    QK::XML::ReaderXmlJson::Instance();
  }
  TurretKindFactory::InstallForBattles();
  KindsHost host;
  BattlePrefabs prefabs;
  auto* root = eng::GameObject::Create("Bench");
  host.holder = eng::GameObject::Create("Templates", root);
  prefabs.Build(host.holder);
  host.prefabs = &prefabs;
  BattleHost::SetCurrent(&host);
  auto side = prefabs.BuildSide(root, "Side");
  side.player->Init(0, "Bench", BattleMode::Stage, 300, 3, 1, 1);
  side.player->SetGameBoard(FullMap(), "S,1,x,x,x,x,601,100000,", {5, 6, 7, 8, 9}, {7, 7, 7, 7, 7}, {1, 1, 1, 1, 1});
  side.player->set_isPlaying(true);
  Board& b = *side.board;
  int placed = 0;
  for (int y = 1; y <= 6 && placed < 35; ++y)
    for (int x = 0; x <= 6 && placed < 35; ++x) {
      (*b._trtIdxs)[0] = kinds[static_cast<size_t>(placed) % kinds.size()] - 1;
      BoardTurret* t = b.CreateTurret(0);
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
  for (int i = 0; i < 1000; ++i) Step(side);
  long long steps = 0;
  long long before = gAllocations.load();
  for (auto _ : state) {
    Step(side);
    ++steps;
  }
  long long allocations = gAllocations.load() - before;
  state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
  state.counters["effects"] = static_cast<double>(b.recycleCtr->list().size());
  state.counters["monsters"] = static_cast<double>(b.listMonster.size());
  state.counters["turrets"] = static_cast<double>(b.GetTurrets().size());
  BattleHost::SetCurrent(nullptr);
  eng::DestroyImmediate(root);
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
