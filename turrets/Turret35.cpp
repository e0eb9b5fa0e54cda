/*
 * Damages the monster, then adds to its addSp, so the raises of successive hits add up.
 */
#include "turrets/Turret35.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret35::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  m->Damage(totalAtk(), 0);
  m->addSp += TruncToInt(total_Buff00());
  PlayEffectAt(Kind::Bullet_Hit, target->transform().position(), 1);
}
