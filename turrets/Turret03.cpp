#include "turrets/Turret03.h"

#include "battle/board/LookTarget.h"
#include "engine/object/GameObject.h"
#include "turrets/FireAction.h"

void Turret03::Start() {
  if (FireAction* f = mFire1.get()) f->Stop();
  if (FireAction* f = mFire2.get()) f->Stop();
}

void Turret03::UpdateTurret(float dt) {
  if (FireAction* f = mFire1.get()) f->UpdateAction(dt);
  if (FireAction* f = mFire2.get()) f->UpdateAction(dt);
  if (isTouchMove) return;
  mTraget = FindFront(mTraget.get());
  eng::GameObject* target = mTraget.get();
  if (!target || target->IsDestroyRequested()) return;
  if (!ShootStep(dt, target, mLook.get(), position())) return;
  if (FireAction* f = mRightAtk ? mFire2.get() : mFire1.get()) f->Play();
  mRightAtk = !mRightAtk;
}
