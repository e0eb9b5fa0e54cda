/*
 * Runs the shared loop of the one-barrel shooters: step the flash, choose a target through the
 * virtual FindTarget, then let ShootStep aim and time the shot, with OnShot following each one
 * fired. The flash is stepped before the drag check, so it keeps moving while targeting and timing
 * stand still.
 */
#include "turrets/ShooterTurret.h"

#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "engine/object/GameObject.h"
#include "turrets/TurretParts.h"

void ShooterTurret::Start() {
  if (FireAction* f = mFire.get()) f->Stop();
}

void ShooterTurret::OnShot(eng::GameObject*) {
  if (FireAction* f = mFire.get()) f->Play();
}

eng::Vector3 ShooterTurret::FirePosition() const {
  eng::GameObject* fp = mFirePoint.get();
  return fp ? fp->transform().position() : position();
}

void ShooterTurret::UpdateTurret(float dt) {
  if (FireAction* f = mFire.get()) f->UpdateAction(dt);
  if (isTouchMove) return;
  KeepTarget(mTraget, FindTarget(mTraget.get()));
  eng::GameObject* target = mTraget.get();
  // The handle can still reach a monster already marked for destruction.
  if (!target || target->IsDestroyRequested()) return;
  if (ShootStep(dt, target, mLook.get(), mFirePoint.get())) OnShot(target);
}

void ShooterTurret::AddShooterParts(ShooterTurret* t, TurretParts& parts) {
  t->mLook = parts.Look();
  t->mFirePoint = parts.Point("FirePoint");
  t->mFire = parts.Flash("Fire");
}
