#include "turrets/Turret25.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "turrets/KindEffects.h"

void Turret25::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  eng::Vector3 at = target->transform().position();
  if (m->mType != Monster::kBossType && kindfx::Roll(total_Buff00())) {
    m->Damage(TruncToInt((total_Param00() * static_cast<float>(m->hp)) * 0.01f) + totalAtk(), 1);
    kindfx::Flash(*this, kindfx::Kind::Blood, 1, at);
  } else {
    m->Damage(totalAtk(), 0);
  }
  kindfx::HitFlash(*this, at);
}
