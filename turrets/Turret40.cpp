/*
 * Each update runs the mine timer first and the aiming and shooting after it, so the early return
 * for a missing target cannot hold up the mines.
 */
#include "turrets/Turret40.h"

#include "battle/board/Board.h"
#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
#include "battle/effects/Wk_FireMine.h"
using Kind = Recycle_Obj::OBJ_NAME;

void Turret40::UpdateTurret(float dt) {
  if (FireAction* f = mFire.get()) f->UpdateAction(dt);
  if (isTouchMove) return;
  useTimer += dt;
  if (useTimer > total_Buff00()) {
    // Reset before a place is sought: if no path point, tile or effect comes back, this mine is
    // skipped and a full interval starts again.
    useTimer = 0;
    int idx = RandomPathIndex(kPathLate);
    if (idx >= 0)
      if (Tile* at = board->listMove[idx].get())
        if (auto* mine = FetchEffect<Wk_FireMine>(Kind::FireMine, at->transform().position(), 1)) {
          mine->Init(board.get(), idx, TruncToInt(total_Param00()), TruncToInt(total_Buff01()), total_Param01());
          mine->Play();
        }
  }
  KeepTarget(mTraget, FindTarget(mTraget.get()));
  eng::GameObject* target = mTraget.get();
  if (!target || target->IsDestroyRequested()) return;
  if (ShootStep(dt, target, mLook.get(), mFirePoint.get())) OnShot(target);
}
