#include "turrets/Turret60.h"

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
#include "battle/effects/Wk_Death.h"
using Kind = Recycle_Obj::OBJ_NAME;

void Turret60::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  // The roll comes first, bosses included; a marked monster takes nothing now.
  if (RollChance() && m->mType != Monster::kBossType)
    if (auto* death = FetchEffect<Wk_Death>(Kind::Death, target->transform().position(), 1)) {
      death->Init(board.get(), target);
      death->Play();
      return;
    }
  StandardHit(target);
}
