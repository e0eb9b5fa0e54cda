#include "battle/pvp/AiSystem.h"

#include "battle/board/Board.h"
#include "battle/board/BoardTurret.h"
#include "battle/board/Player.h"
#include "core/Def.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"

void AiSystem::Setting(Player* player, Board* board) {
  m_Player = player;
  m_Board = board;
}

void AiSystem::Update() { Step(eng::Time::deltaTime()); }

void AiSystem::Step(float dt) {
  Player* p = m_Player.get();
  Board* b = m_Board.get();
  if (!p || !b) return;
  time += dt;
  if (!(time > kActInterval)) return;
  time = 0;
  if (p->IsCreateSpaceOn()) {
    // Without the SP it waits for the next kill; nothing else happens while there is room.
    p->OnCreateRandomTurret(false, false);
    return;
  }
  if (command == -1) command = eng::Random::Range(0, 100);
  if (command < 50) {
    if (p->SpUpgrade(eng::Random::Range(0, 5), false)) command = -1;
    return;
  }
  TryMerge();
}

void AiSystem::TryMerge() {
  Board* b = m_Board.get();
  auto turrets = b->GetTurrets();
  for (size_t i = 0; i < turrets.size(); ++i) {
    BoardTurret* a = turrets[i];
    // Levels are not compared (the computer may merge unequal turrets); the first partner of the
    // same kind whose result stays within the top level is taken.
    for (size_t j = 0; j < turrets.size(); ++j) {
      BoardTurret* c = turrets[j];
      if (j == i || c->ID != a->ID || Board::MergedLevel(*a, *c) > Def::MAX_MERGE_LEVEL) continue;
      b->MergeTurret(a->GetTileIndex(), c->GetTileIndex(), eng::Random::Range(0, 5));
      return;
    }
    command = -1;
  }
}
