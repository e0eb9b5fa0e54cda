/*
 * Picks the damage by monster type: a boss takes attack times factor, truncated, so 15 at 1.5
 * deals 22; others take the plain attack.
 */
#include "turrets/Turret16.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret16::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  if (m->mType == Monster::kBossType)
    m->Damage(TruncToInt(static_cast<float>(totalAtk()) * total_Buff00()), 1);
  else
    m->Damage(totalAtk(), 0);
  PlayEffectAt(Kind::Bullet_Hit, target->transform().position(), 1);
}
