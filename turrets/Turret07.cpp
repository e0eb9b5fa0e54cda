#include "turrets/Turret07.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "battle/effects/Flame.h"
#include "turrets/KindEffects.h"

void Turret07::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (m && !m->isFlame)
    if (auto* f = kindfx::FetchAs<Flame>(*this, kindfx::Kind::Flame, 1, target->transform().position())) {
      f->Setting(target, total_Buff01(), TruncToInt(total_Buff00()));
      f->Play();
    }
  StandardHit(target);
}
