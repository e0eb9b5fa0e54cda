/*
 * Tries the poison before the standard hit; the roll is the last condition, so an already poisoned
 * monster costs none, and the board is not checked.
 */
#include "turrets/Turret11.h"

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
#include "battle/effects/Wk_Poison.h"
using Kind = Recycle_Obj::OBJ_NAME;

void Turret11::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (m && !m->isPoison && RollChance())
    if (auto* p = FetchEffect<Wk_Poison>(Kind::Poison, target->transform().position(), 1)) {
      p->Init(TruncToInt(total_Buff01()), total_Param00(), target);
      p->Play();
    }
  StandardHit(target);
}
