/*
 * Adds a second pair of barrels to the two-target base, so that each aim carries two. Make ties
 * every barrel to the aim it turns with. An update advances the flashes, draws both targets, turns
 * both aims and, when the shared timer runs out, fires the pairs.
 */
#include "turrets/Turret58.h"

#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "engine/object/GameObject.h"
#include "turrets/TurretParts.h"

TurretBase* Turret58::Make(TurretParts& parts) {
  auto* t = parts.Add<Turret58>();
  // Barrels 1 and 2 turn with the first aim, 3 and 4 with the second.
  LookTarget* l1 = parts.Look("Look1");
  LookTarget* l2 = parts.Look("Look2");
  t->mLook1 = l1;
  t->mLook2 = l2;
  t->mFirePoint1 = parts.Point("FirePoint1", l1);
  t->mFire1 = parts.Flash("Fire1", l1);
  t->mFirePoint2 = parts.Point("FirePoint2", l1);
  t->mFire2 = parts.Flash("Fire2", l1);
  t->mFirePoint3 = parts.Point("FirePoint3", l2);
  t->mFire3 = parts.Flash("Fire3", l2);
  t->mFirePoint4 = parts.Point("FirePoint4", l2);
  t->mFire4 = parts.Flash("Fire4", l2);
  return t;
}

void Turret58::Start() {
  // Barrels 3 and 4 are declared in this class and unknown to the base, so their flashes are
  // stopped separately.
  Turret22::Start();
  if (FireAction* f = mFire3.get()) f->Stop();
  if (FireAction* f = mFire4.get()) f->Stop();
}

void Turret58::UpdateTurret(float dt) {
  // The flashes advance ahead of the drag check, so one that is already playing goes on while the
  // turret is dragged.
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
    // Each pair checks its own target, so one missing target silences two barrels and leaves the
    // other two firing.
    if (!t || t->IsDestroyRequested()) return;
    FireBullet(t, PointOf(pa, position()));
    FireBullet(t, PointOf(pb, position()));
    if (FireAction* f = fa.get()) f->Play();
    if (FireAction* f = fb.get()) f->Play();
  };
  pair(mTarget1.get(), mFirePoint1, mFire1, mFirePoint2, mFire2);
  pair(mTarget2.get(), mFirePoint3, mFire3, mFirePoint4, mFire4);
  // Restarts even if neither pair had a target, so the next volley is a full interval away.
  time = 0;
}
