/*
 * A hit strikes the other monsters that share the target's mType, then lands the ordinary hit on
 * the target.
 */
#include "turrets/Turret51.h"

#include "battle/board/Board.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret51::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  Board* b = board.get();
  if (!m || !b) return;
  int dmg = TruncToInt(total_Buff00());
  // A copy: a monster killed by the strike leaves the board's list while it runs.
  mStruck.assign(b->listMonster.begin(), b->listMonster.end());
  bool any = false;
  for (auto& h : mStruck) {
    Monster* o = h.get();
    // The target is left out because StandardHit covers it. The MonsterOf test must stay ahead of
    // the mType test, as o can be null.
    if (o == m || !MonsterOf(o ? o->gameObject() : nullptr) || o->mType != m->mType) continue;
    eng::Vector3 p = o->transform().position();
    o->Damage(dmg, 1);
    PlayEffectAt(Kind::Wk_Twins, p, 2);
    any = true;
  }
  // The target shows the effect only if another monster was struck.
  if (any) PlayEffectAt(Kind::Wk_Twins, target->transform().position(), 2);
  StandardHit(target);
}
