#include "turrets/Turret58.h"

#include "battle/board/LookTarget.h"
#include "engine/object/GameObject.h"
#include "turrets/FireAction.h"
#include "turrets/KindEffects.h"

void Turret58::Start() {
  Turret22::Start();
  if (FireAction* f = mFire3.get()) f->Stop();
  if (FireAction* f = mFire4.get()) f->Stop();
}

void Turret58::UpdateTurret(float dt) {
  for (FireAction* f : {mFire1.get(), mFire2.get(), mFire3.get(), mFire4.get()})
    if (f) f->UpdateAction(dt);
  if (isTouchMove) return;
  DrawTwoTargets(mTarget1, mTarget2);
  Aim(mLook1.get(), mTarget1.get(), dt);
  Aim(mLook2.get(), mTarget2.get(), dt);
  time += dt;
  if (!(time > totalSpd())) return;
  auto pair = [&](eng::GameObject* t, const eng::Handle<eng::GameObject>& pa, const eng::Handle<FireAction>& fa,
                  const eng::Handle<eng::GameObject>& pb, const eng::Handle<FireAction>& fb) {
    if (!t || t->IsDestroyRequested()) return;
    kindfx::FireBullet(*this, t, PointOf(pa, position()));
    kindfx::FireBullet(*this, t, PointOf(pb, position()));
    if (FireAction* f = fa.get()) f->Play();
    if (FireAction* f = fb.get()) f->Play();
  };
  pair(mTarget1.get(), mFirePoint1, mFire1, mFirePoint2, mFire2);
  pair(mTarget2.get(), mFirePoint3, mFire3, mFirePoint4, mFire4);
  time = 0;
}
