#include "turrets/Turret26.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "turrets/KindEffects.h"

void Turret26::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  eng::Vector3 at = target->transform().position();
  if (mPrevTarget.get() == target) {
    mAddAtk += TruncToInt(total_Buff00());
    kindfx::Flash(*this, kindfx::Kind::Plus, 1, at);
  } else {
    mAddAtk = 0;
  }
  m->Damage(totalAtk() + mAddAtk, 0);
  kindfx::HitFlash(*this, at);
  mPrevTarget = target;
}
