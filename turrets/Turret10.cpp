#include "turrets/Turret10.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "battle/effects/Wk_Fire_Explosion01.h"
#include "turrets/KindEffects.h"

void Turret10::Boom(eng::GameObject* target) {
  if (MonsterOf(target))
    if (auto* e = kindfx::FetchAs<Wk_Fire_Explosion01>(*this, kindfx::Kind::Fire_Explosion01, 1,
                                                       target->transform().position())) {
      e->Init(TruncToInt(total_Buff00()));
      e->Play();
    }
  StandardHit(target);
}
