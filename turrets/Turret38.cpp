#include "turrets/Turret38.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "turrets/KindEffects.h"

void Turret38::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  if (m->mType == 2)
    m->Damage(totalAtk() * 2, 1);
  else
    m->Damage(totalAtk(), 0);
  kindfx::HitFlash(*this, target->transform().position());
}
