/*
 * Chooses the damage by mType: with an attack of 50, a type 2 monster is dealt 100, the others 50.
 */
#include "turrets/Turret38.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret38::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  if (m->mType == 2)
    m->Damage(totalAtk() * 2, 1);
  else
    m->Damage(totalAtk(), 0);
  PlayEffectAt(Kind::Bullet_Hit, target->transform().position(), 1);
}
