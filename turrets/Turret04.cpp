/*
 * Looks for the strongest monster on each update and plays the flash when ShootStep reports a
 * shot. The shot starts at the fire point, or at the turret's own position without one.
 */
#include "turrets/Turret04.h"

#include "battle/board/LookTarget.h"
#include "engine/object/GameObject.h"
#include "turrets/FireAction.h"

void Turret04::Start() {
  if (FireAction* f = mFire.get()) f->Stop();
}

void Turret04::UpdateTurret(float dt) {
  if (FireAction* f = mFire.get()) f->UpdateAction(dt);
  if (isTouchMove) return;
  mTraget = FindStrongest(mTraget.get());
  eng::GameObject* target = mTraget.get();
  if (!target || target->IsDestroyRequested()) return;
  eng::GameObject* fp = mFirePoint.get();
  if (ShootStep(dt, target, mLook.get(), fp ? fp->transform().position() : position()))
    if (FireAction* f = mFire.get()) f->Play();
}
