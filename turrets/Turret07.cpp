/*
 * Resolves a burning hit. The standard hit lands in any case, even when the pool has no flame to
 * give.
 */
#include "turrets/Turret07.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "battle/effects/Flame.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret07::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (m && !m->isFlame)
    if (auto* f = FetchEffect<Flame>(Kind::Flame, target->transform().position(), 1)) {
      f->Setting(target, total_Buff01(), TruncToInt(total_Buff00()));
      f->Play();
    }
  StandardHit(target);
}
