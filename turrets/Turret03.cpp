/*
 * Runs a turret whose two flashes alternate on a single aim and timer. Both flashes are stepped
 * even during a drag; targeting and shooting are not.
 */
#include "turrets/Turret03.h"

#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "engine/object/GameObject.h"
#include "turrets/TurretParts.h"

TurretBase* Turret03::Make(TurretParts& parts) {
  auto* t = parts.Add<Turret03>();
  t->mLook = parts.Look();
  t->mFire1 = parts.Flash("Fire1");
  t->mFire2 = parts.Flash("Fire2");
  return t;
}

void Turret03::Start() {
  if (FireAction* f = mFire1.get()) f->Stop();
  if (FireAction* f = mFire2.get()) f->Stop();
}

void Turret03::UpdateTurret(float dt) {
  if (FireAction* f = mFire1.get()) f->UpdateAction(dt);
  if (FireAction* f = mFire2.get()) f->UpdateAction(dt);
  if (isTouchMove) return;
  KeepTarget(mTraget, FindFront(mTraget.get()));
  eng::GameObject* target = mTraget.get();
  if (!target || target->IsDestroyRequested()) return;
  if (!ShootStep(dt, target, mLook.get(), nullptr)) return;
  // Starting from false, the first shot lights mFire1, the second mFire2. The flag flips only
  // after a shot, so waiting does not upset the order.
  if (FireAction* f = mRightAtk ? mFire2.get() : mFire1.get()) f->Play();
  mRightAtk = !mRightAtk;
}
