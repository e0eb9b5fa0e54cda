#include "turrets/Turret16.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "turrets/KindEffects.h"

void Turret16::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  if (m->mType == Monster::kBossType)
    m->Damage(TruncToInt(static_cast<float>(totalAtk()) * total_Buff00()), 1);
  else
    m->Damage(totalAtk(), 0);
  kindfx::HitFlash(*this, target->transform().position());
}
