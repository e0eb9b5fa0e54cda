/*
 * Deals the standard hit, then looks the monster up again before rolling for a pooled punch, which
 * starts at the fire point.
 */
#include "turrets/Turret32.h"

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
#include "battle/effects/Wk_StunGun.h"
using Kind = Recycle_Obj::OBJ_NAME;

void Turret32::Boom(eng::GameObject* target) {
  StandardHit(target);
  if (!MonsterOf(target) || !IsOwnBoard() || !RollChance()) return;
  if (auto* punch = FetchEffect<Wk_StunGun>(Kind::Punch, FirePosition(), 1)) {
    punch->Init(target, TruncToInt(total_Buff01()), total_Param00());
    punch->Play();
  }
}
