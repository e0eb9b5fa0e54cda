/*
 * Fetches an explosion at the target, loads it with the truncated buff and plays it, all before
 * the standard hit lands.
 */
#include "turrets/Turret10.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "battle/effects/Wk_Fire_Explosion01.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret10::Boom(eng::GameObject* target) {
  if (MonsterOf(target))
    if (auto* e = FetchEffect<Wk_Fire_Explosion01>(Kind::Fire_Explosion01, target->transform().position(), 1)) {
      e->Init(TruncToInt(total_Buff00()));
      e->Play();
    }
  StandardHit(target);
}
