/*
 * Deals the attack damage, then rolls to leave a flame on the monster.
 */
#include "turrets/Turret34.h"

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
#include "battle/effects/Wk_Flame.h"
using Kind = Recycle_Obj::OBJ_NAME;

void Turret34::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  m->Damage(totalAtk(), 0);
  if (!m->isFlame && RollChance())
    if (auto* f = FetchEffect<Wk_Flame>(Kind::Flame34, target->transform().position(), 2)) {
      f->Init(target, total_Param00(), TruncToInt(total_Buff01()));
      f->Play();
      // Set only after a flame was really fetched, so a failed fetch leaves later hits free to
      // roll again.
      m->isFlame = true;
    }
  PlayEffectAt(Kind::Bullet_Hit, target->transform().position(), 1);
}
