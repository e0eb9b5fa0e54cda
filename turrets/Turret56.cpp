/*
 * The merge skill draws a random monster and starts an aim effect for it at the turret's position.
 */
#include "turrets/Turret56.h"

#include "battle/board/Board.h"
#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "battle/effects/Wk_Aim.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"

void Turret56::OnMergeSkill() {
  Board* b = board.get();
  if (!b || b->listMonster.empty()) return;
  eng::GameObject* target = nullptr;
  // A draw can repeat an earlier one, and a list of bosses alone would never give a target; the
  // cap of 100 ends the search, and the merge then has no effect.
  for (int draw = 0; draw < 100 && !target; ++draw) {
    int i = eng::Random::Range(0, static_cast<int>(b->listMonster.size()));
    Monster* m = b->listMonster[static_cast<size_t>(i)].get();
    if (m && !m->mIsDeath && m->mType != Monster::kBossType) target = m->gameObject();
  }
  if (!target) return;
  if (Wk_Aim* aim = FetchEffect<Wk_Aim>(Recycle_Obj::OBJ_NAME::Aim, position(), 1)) {
    aim->Init(target, b);
    aim->Play();
  }
}
