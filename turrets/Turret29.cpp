/*
 * Adds a distance bonus to the hit, truncating the buff before multiplying: 3 tiles at 2.7 add 6,
 * not 8.
 */
#include "turrets/Turret29.h"

#include <cstdlib>

#include "battle/board/Board.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret29::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  m->Damage(totalAtk() + Distance(*m) * TruncToInt(total_Buff00()), 0);
  PlayEffectAt(Kind::Bullet_Hit, target->transform().position(), 1);
}

int Turret29::Distance(const Monster& m) const {
  Board* b = board.get();
  Tile* own = tile.get();
  if (!b || !own || b->listMove.empty()) return 0;
  // A monster put back at the first point has passed none: take the first.
  int n = static_cast<int>(b->listMove.size());
  // MoveIndex is one past the point last passed; the clamp keeps the result inside listMove at
  // both ends.
  int i = m.MoveIndex - 1;
  i = i < 0 ? 0 : i >= n ? n - 1 : i;
  Tile* passed = b->listMove[i].get();
  if (!passed) return 0;
  int dx = std::abs(passed->index.x - own->index.x);
  int dy = std::abs(passed->index.y - own->index.y);
  // The larger axis counts alone: dx 3 and dy 1 give 3.
  return dx > dy ? dx : dy;
}
