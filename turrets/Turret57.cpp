/*
 * UpdateTurret opens and closes the board's warp and shows or hides the portals with it. The
 * board's WarpActTime has two uses: while the warp is closed, setTimer runs only once the clock is
 * past it; while the warp is open, it is the closing time.
 */
#include "turrets/Turret57.h"

#include "battle/board/Board.h"
#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/effects/RecycleCtr.h"
#include "battle/effects/Wk_Warp.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

void Turret57::Start() {
  ShooterTurret::Start();
  // A negative value means that no time is set, so a turret that starts while a warp is open
  // leaves its closing time alone.
  if (Board* b = board.get(); b && b->WarpActTime < 0) b->WarpActTime = eng::Time::time();
}

void Turret57::OpenPortal(eng::Handle<Wk_Warp>& portal, int pathIndex) {
  Board* b = board.get();
  // The portal is taken from the pool on the first opening; later openings reuse the handle and
  // only place and restart it.
  if (!portal) {
    RecycleCtr* pool = b->recycleCtr.get();
    eng::GameObject* go = pool ? pool->GetObject(Recycle_Obj::OBJ_NAME::Warp) : nullptr;
    if (!go) return;
    if (b->GameLayers[2]) go->SetParent(b->GameLayers[2].get(), true);
    portal = go->GetComponent<Wk_Warp>();
  }
  Wk_Warp* w = portal.get();
  if (!w) return;
  w->gameObject()->SetActive(true);
  if (pathIndex >= 0 && pathIndex < static_cast<int>(b->listMove.size()))
    w->transform().set_position(b->listMove[static_cast<size_t>(pathIndex)]->transform().position());
  w->Play();
}

void Turret57::ClosePortals() {
  for (auto* h : {&mWarpOut, &mWarpIn})
    if (Wk_Warp* w = h->get()) {
      w->gameObject()->SetActive(false);
      w->Stop();
    }
}

void Turret57::UpdateTurret(float dt) {
  Board* b = board.get();
  if (b && IsOwnBoard()) {
    float now = eng::Time::time();
    if (!b->isWarp && now > b->WarpActTime) {
      setTimer += dt;
      if (setTimer > total_Buff00()) {
        setTimer = 0;
        b->isWarp = true;
        // Opened at 100 with a length of 5, the warp closes in the first update after 105.
        b->WarpActTime = now + total_Buff01();
        int n = static_cast<int>(b->listMove.size());
        OpenPortal(mWarpIn, n - 2);
        OpenPortal(mWarpOut, 1);
      }
    } else if (b->isWarp && now > b->WarpActTime) {
      // A negative time already lies in the past, so setTimer can run again from the next update.
      b->WarpActTime = -1;
      actTimer = 0;
      b->isWarp = false;
      ClosePortals();
    }
  }
  ShooterTurret::UpdateTurret(dt);
}

void Turret57::OnRemoved() {
  TurretBase::OnRemoved();
  if (Board* b = board.get()) b->isWarp = false;
  ClosePortals();
}
