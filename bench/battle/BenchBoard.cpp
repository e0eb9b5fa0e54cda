/*
 * Builds a crowded battle board without the game's scenes, so that a benchmark can step it
 * directly. The constructor starts the engine if needed, makes itself the current BattleHost,
 * builds one player side from templates, places the turrets and adds the monsters. Step then
 * advances the board, the physics and the pending destroys in that order, with no rendering.
 */
#include "bench/battle/BenchBoard.h"

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Player.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Physics2D.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretKindFactory.h"

namespace benchboard {

void InitEngine() {
  // An engine that is already running keeps its settings and seed; the turret kinds are installed
  // on each call.
  if (!eng::Engine::Get().initialized()) {
    eng::EngineConfig cfg;
    cfg.logToFile = false;
    cfg.seedSet = true;
    cfg.seed = 3;
    eng::Engine::Get().Init(cfg);
    QK::XML::ReaderXmlJson::Instance();
  }
  TurretKindFactory::InstallForBattles();
}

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

FullBoard::FullBoard(const char* rootName, const DeckArray& deck, const std::vector<int>& kinds) {
  InitEngine();
  root_ = eng::GameObject::Create(rootName);
  holder_ = eng::GameObject::Create("Templates", root_);
  prefabs_.Build(holder_);
  BattleHost::SetCurrent(this);
  side_ = prefabs_.BuildSide(root_, "Side");
  side_.player->Init(0, "Bench", BattleMode::Stage, 300, 3, 1, 1);
  side_.player->SetGameBoard(FullMap(), "S,1,x,x,x,x,601,100000,", deck, {7, 7, 7, 7, 7}, {1, 1, 1, 1, 1});
  side_.player->set_isPlaying(true);
  Board& b = board();
  int placed = 0;
  // Rows 1 to 5 take seven turrets each, which makes 35, so row 6 stays empty.
  for (int y = 1; y <= 6 && placed < 35; ++y)
    for (int x = 0; x <= 6 && placed < 35; ++x) {
      int slot = placed % 5;
      // Kinds count from 1 and deck entries from 0: with kinds {6, 7, 8}, turret 4 takes kinds[1]
      // = 7, stored as 6. Slot 0 is rewritten before each creation.
      if (!kinds.empty()) {
        (*b._trtIdxs)[0] = kinds[static_cast<size_t>(placed) % kinds.size()] - 1;
        slot = 0;
      }
      BoardTurret* t = b.CreateTurret(slot);
      b.PutTurret(t, x, y, false);
      t->init(&b, t->tile.get(), 7, 1, 7);
      t->SetMergeLevel(7);
      ++placed;
    }
  TopUp();
  // The monsters at the goal walk back instead of leaking.
  b.isWarp = true;
}

FullBoard::~FullBoard() {
  BattleHost::SetCurrent(nullptr);
  eng::DestroyImmediate(root_);
}

int FullBoard::GameMode() const { return BattleMode::Stage; }

const eng::GameObject* FullBoard::GetPrefabTurret(int index) { return turrets_.Get(index, holder_, prefabs_); }

void FullBoard::TopUp() {
  Board& b = board();
  int len = static_cast<int>(b.listMove.size());
  while (b.listMonster.size() < 100) {
    b.CreateMonster(650, false, next_, 0, -1, 0);
    Monster* m = b.listMonster.back().get();
    // Spreads the monsters over positions 1 to len - 3: with len 22, number 50 gets 1 + 950 / 100
    // = 10 and number 99 gets 19. Number 100 starts at 1 again.
    m->SetConnetSetting(1 + ((next_ % 100) * (len - 3)) / 100, 0.5f, 2000000000);
    ++next_;
  }
}

void FullBoard::Step() {
  side_.player->UpdateGameBoard(0.02f);
  eng::Physics2D::Step();
  eng::World::Get().ProcessDestroys();
}

}  // namespace benchboard
