// Speed target of the trap, mine, strike and rider kinds: one fixed step of a board with 35 of
// them at merge level 7, 100 monsters and the traps and mines they lay on the path under 50
// microseconds. Killing kinds (death mark, bite) thin the monsters out; the board is topped up
// to 100 between measured steps.
#include <benchmark/benchmark.h>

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

const std::vector<int> kTrapKinds = {11, 12, 21, 27, 32, 33, 34, 40, 50, 52, 60, 62, 63};

class TrapHost : public BattleHost {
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
std::string TrapMap() {
  std::string map = "8,8@T";
  for (int y = 1; y <= 6; ++y)
    for (int x = 0; x <= 6; ++x) map += "|" + std::to_string(x) + "," + std::to_string(y);
  map += "@free@P";
  for (int x = 0; x <= 7; ++x) map += "|" + std::to_string(x) + ",0";
  for (int y = 1; y <= 7; ++y) map += "|7," + std::to_string(y);
  for (int x = 6; x >= 0; --x) map += "|" + std::to_string(x) + ",7";
  return map;
}

void TrapStep(BattlePrefabs::Side& side) {
  side.player->UpdateGameBoard(0.02f);
  eng::Physics2D::Step();
  eng::World::Get().ProcessDestroys();
}

// Monsters with HP to spare, spread along the path, up to 100.
void TopUp(Board& b, int& next) {
  int len = static_cast<int>(b.listMove.size());
  while (b.listMonster.size() < 100) {
    b.CreateMonster(650, false, next, 0, -1, 0);
    Monster* m = b.listMonster.back().get();
    m->SetConnetSetting(1 + ((next % 100) * (len - 3)) / 100, 0.5f, 2000000000);
    ++next;
  }
}

void BM_TrapKinds_FixedStep_35Turrets_100Monsters(benchmark::State& state) {
  if (!eng::Engine::Get().initialized()) {
    eng::EngineConfig cfg;
    cfg.logToFile = false;
    cfg.seedSet = true;
    cfg.seed = 3;
    eng::Engine::Get().Init(cfg);
    QK::XML::ReaderXmlJson::Instance();
  }
  TurretKindFactory::InstallForBattles();
  TrapHost host;
  BattlePrefabs prefabs;
  auto* root = eng::GameObject::Create("TrapBench");
  host.holder = eng::GameObject::Create("Templates", root);
  prefabs.Build(host.holder);
  host.prefabs = &prefabs;
  BattleHost::SetCurrent(&host);
  auto side = prefabs.BuildSide(root, "Side");
  side.player->Init(0, "Bench", BattleMode::Stage, 300, 3, 1, 1);
  side.player->SetGameBoard(TrapMap(), "S,1,x,x,x,x,601,100000,", {10, 11, 20, 26, 31}, {7, 7, 7, 7, 7},
                            {1, 1, 1, 1, 1});
  side.player->set_isPlaying(true);
  Board& b = *side.board;
  int placed = 0;
  for (int y = 1; y <= 6 && placed < 35; ++y)
    for (int x = 0; x <= 6 && placed < 35; ++x) {
      (*b._trtIdxs)[0] = kTrapKinds[static_cast<size_t>(placed) % kTrapKinds.size()] - 1;
      BoardTurret* t = b.CreateTurret(0);
      b.PutTurret(t, x, y, false);
      t->init(&b, t->tile.get(), 7, 1, 7);
      t->SetMergeLevel(7);
      ++placed;
    }
  int next = 0;
  TopUp(b, next);
  b.isWarp = true;  // the ones at the goal walk back instead of leaking
  for (int i = 0; i < 1000; ++i) {
    TrapStep(side);
    TopUp(b, next);
  }
  for (auto _ : state) {
    TrapStep(side);
    if (b.listMonster.size() < 100) {
      state.PauseTiming();
      TopUp(b, next);
      state.ResumeTiming();
    }
  }
  using K = Recycle_Obj::OBJ_NAME;
  state.counters["traps_on_path"] = b.recycleCtr->CountPlaying(K::Trap) + b.recycleCtr->CountPlaying(K::Mine) +
                                    b.recycleCtr->CountPlaying(K::FireMine);
  state.counters["effects"] = static_cast<double>(b.recycleCtr->list().size());
  state.counters["monsters"] = static_cast<double>(b.listMonster.size());
  state.counters["turrets"] = static_cast<double>(b.GetTurrets().size());
  BattleHost::SetCurrent(nullptr);
  eng::DestroyImmediate(root);
}

}  // namespace

BENCHMARK(BM_TrapKinds_FixedStep_35Turrets_100Monsters)->Unit(benchmark::kMicrosecond);
