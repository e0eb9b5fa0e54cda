#include "turrets/Turret09.h"

#include "battle/board/Board.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "battle/effects/Ice.h"
#include "turrets/KindEffects.h"

void Turret09::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  Board* b = board.get();
  if (m && b && b->GetPlayerIndex() == 0 && !m->isIce && kindfx::Roll(total_Buff00()))
    if (auto* ice = kindfx::FetchAs<Ice>(*this, kindfx::Kind::Ice, 1, target->transform().position())) {
      ice->Setting(target, total_Buff01(), total_Param00(), true);
      ice->Play();
    }
  StandardHit(target);
}
