#include "turrets/Turret52.h"

#include "battle/board/Board.h"
#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
using Kind = Recycle_Obj::OBJ_NAME;

void Turret52::UpdateTurret(float dt) {
  if (FireAction* f = mFire.get()) f->UpdateAction(dt);
  if (isTouchMove) return;
  KeepTarget(mTraget, FindTarget(mTraget.get()));
  eng::GameObject* target = mTraget.get();
  if (!target || target->IsDestroyRequested()) return;
  // The drill timer runs only in steps that aim at a target, and stands while a drill runs.
  if (Board* b = board.get(); b && !b->isDrill) {
    useTimer += dt;
    if (useTimer > total_Buff00()) {
      b->SetDrill(total_Param00(), TruncToInt(total_Buff01()));
      useTimer = 0;
    }
  }
  if (ShootStep(dt, target, mLook.get(), mFirePoint.get())) OnShot(target);
}
