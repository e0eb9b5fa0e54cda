/*
 * Lands the standard hit first; a mine then needs a won roll, a path tile and a pooled object, and
 * is placed without reading the target again.
 */
#include "turrets/Turret33.h"

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
#include "battle/effects/Wk_Mine.h"
using Kind = Recycle_Obj::OBJ_NAME;

void Turret33::Boom(eng::GameObject* target) {
  StandardHit(target);
  if (!RollChance()) return;
  Tile* at = RandomPathTile(kPathInnerShort);
  if (!at) return;
  // The mine stays under the pool's own object.
  if (auto* mine = FetchEffect<Wk_Mine>(Kind::Mine, at->transform().position(), -1)) {
    mine->Init(TruncToInt(total_Buff01()));
    mine->Play();
  }
}
