/*
 * Marks the monster before the ordinary hit, so that a killing hit finds the mark already set.
 */
#include "turrets/Turret53.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"

void Turret53::Boom(eng::GameObject* target) {
  if (Monster* m = MonsterOf(target)) {
    m->isLightning_53 = true;
    m->Ligh_Atk_53 = TruncToInt(total_Buff00());
  }
  StandardHit(target);
}
