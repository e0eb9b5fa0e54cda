/*
 * Splits hits by monster type and roll into critical and plain ones.
 */
#include "turrets/Turret25.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret25::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  eng::Vector3 at = target->transform().position();
  if (m->mType != Monster::kBossType && RollChance(total_Buff00())) {
    // With total_Param00 30 and 255 hp left, the share is 76.5, truncated to 76 before the attack
    // is added.
    m->Damage(TruncToInt((total_Param00() * static_cast<float>(m->hp)) * 0.01f) + totalAtk(), 1);
    PlayEffectAt(Kind::Blood, at, 1);
  } else {
    m->Damage(totalAtk(), 0);
  }
  PlayEffectAt(Kind::Bullet_Hit, at, 1);
}
