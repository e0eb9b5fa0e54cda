/*
 * Tries the freeze first and the standard hit after it; the roll is reached only for an unfrozen
 * monster on the own board.
 */
#include "turrets/Turret09.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "battle/effects/Ice.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret09::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (m && IsOwnBoard() && !m->isIce && RollChance())
    if (auto* ice = FetchEffect<Ice>(Kind::Ice, target->transform().position(), 1)) {
      ice->Setting(target, total_Buff01(), total_Param00(), true);
      ice->Play();
    }
  StandardHit(target);
}
