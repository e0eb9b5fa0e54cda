/*
 * A hit on a living monster that is no boss may start a bite; the standard hit follows whether or
 * not the roll succeeded or an effect came.
 */
#include "turrets/Turret62.h"

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
#include "battle/effects/Wk_Vamp.h"
using Kind = Recycle_Obj::OBJ_NAME;

void Turret62::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (m && m->mType != Monster::kBossType && RollChance())
    if (auto* bite = FetchEffect<Wk_Vamp>(Kind::Vamp, target->transform().position(), 1)) {
      bite->Init(target, board.get());
      bite->Play();
    }
  StandardHit(target);
}
