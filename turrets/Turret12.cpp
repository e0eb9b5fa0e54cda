/*
 * After the standard hit the target is not read again: the roll, the path tile and the pooled trap
 * must all succeed, or nothing is laid.
 */
#include "turrets/Turret12.h"

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
#include "battle/effects/Wk_Trap.h"
using Kind = Recycle_Obj::OBJ_NAME;

void Turret12::Boom(eng::GameObject* target) {
  StandardHit(target);
  if (!RollChance()) return;
  Tile* at = RandomPathTile(kPathInner);
  if (!at) return;
  if (auto* trap = FetchEffect<Wk_Trap>(Kind::Trap, at->transform().position(), 2)) {
    trap->Init(TruncToInt(total_Buff01()));
    trap->Play();
  }
}
