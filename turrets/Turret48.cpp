/*
 * Sets off explosions around the monster's path point, then lands the ordinary hit.
 */
#include "turrets/Turret48.h"

#include "battle/board/Board.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "battle/effects/Fire_Explosion.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret48::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  Board* b = board.get();
  if (!m || !b) return;
  int n = static_cast<int>(b->listMove.size());
  int atk = TruncToInt(total_Buff00());
  for (int p = m->MoveIndex - 2; p <= m->MoveIndex + 2; ++p) {
    // Trims the window at the ends of the path: with MoveIndex 1 it runs from -1 to 3, and -1 is
    // skipped.
    if (p < 0 || p >= n || !b->listMove[p]) continue;
    if (auto* e = FetchEffect<Fire_Explosion>(Kind::Fire_Explosion, b->listMove[p]->transform().position(), 1)) {
      e->Init(atk);
      e->Play();
    }
  }
  StandardHit(target);
}
