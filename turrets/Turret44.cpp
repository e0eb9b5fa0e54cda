/*
 * The merge skill takes a blast effect from the board's pool, sets it up and plays it.
 */
#include "turrets/Turret44.h"

#include "battle/board/Board.h"
#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/effects/RecycleCtr.h"
#include "battle/effects/Wk_LightExplosion.h"
#include "engine/object/GameObject.h"

void Turret44::OnMergeSkill() {
  Board* b = board.get();
  RecycleCtr* pool = b ? b->recycleCtr.get() : nullptr;
  eng::GameObject* go = pool ? pool->GetObject(Recycle_Obj::OBJ_NAME::LightExplosion) : nullptr;
  // Each step hands a null on to the next, so a missing board, pool, object or component ends in
  // the one return below.
  auto* blast = go ? go->GetComponent<Wk_LightExplosion>() : nullptr;
  if (!blast) return;
  // The blast stays under the pool, at the pool's own origin.
  go->transform().localPosition = {0, 0, 0};
  go->SetActive(true);
  blast->Init(b, TruncToInt(total_Buff00()));
  blast->Play();
}
