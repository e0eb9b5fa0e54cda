/*
 * May attach a bomb, then lands the ordinary hit in either case.
 */
#include "turrets/Turret50.h"

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
#include "battle/effects/Wk_BoobyTrap.h"
using Kind = Recycle_Obj::OBJ_NAME;

void Turret50::Boom(eng::GameObject* target) {
  // The monster is tested first, so a hit without one uses up no roll.
  if (MonsterOf(target) && RollChance())
    if (auto* bomb = FetchEffect<Wk_BoobyTrap>(Kind::BoobyTrap, target->transform().position(), 1)) {
      bomb->Init(board.get(), target, TruncToInt(total_Buff01()));
      bomb->Play();
    }
  StandardHit(target);
}
