/*
 * Keeps the last target and a running bonus between hits: with attack 10 and buff 3, successive
 * hits on one monster deal 10, 13, 16.
 */
#include "turrets/Turret26.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret26::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  eng::Vector3 at = target->transform().position();
  if (mPrevTarget.get() == target) {
    mAddAtk += TruncToInt(total_Buff00());
    PlayEffectAt(Kind::Plus, at, 1);
  } else {
    mAddAtk = 0;
  }
  m->Damage(totalAtk() + mAddAtk, 0);
  PlayEffectAt(Kind::Bullet_Hit, at, 1);
  mPrevTarget = target;
}
