/*
 * Aims and fires two barrels at separately drawn targets on one shared timer. An update draws the
 * targets, turns both barrels and, once the interval has passed, fires those whose target still
 * stands. The helpers take their state as arguments, so other twin kinds can pass their own
 * handles.
 */
#include "turrets/Turret22.h"

#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "engine/object/GameObject.h"

namespace {
bool Gone(const eng::GameObject* go) { return !go || go->IsDestroyRequested(); }
}  // namespace

void Turret22::DrawTwoTargets(eng::Handle<eng::GameObject>& t1, eng::Handle<eng::GameObject>& t2) const {
  if (Gone(t1.get())) t1 = FindRandomSticky(nullptr);
  if (Gone(t2.get())) t2 = FindRandomSticky(nullptr);
  // A single redraw, so both barrels may still share one target; two empty draws also compare
  // equal and come here.
  if (t1.get() == t2.get()) t2 = FindRandomSticky(nullptr);
}

void Turret22::Aim(LookTarget* look, eng::GameObject* target, float dt) {
  if (!look) return;
  look->SetTarget(target);
  look->UpdateLook(dt);
}

eng::Vector3 Turret22::PointOf(const eng::Handle<eng::GameObject>& firePoint, eng::Vector3 fallback) {
  eng::GameObject* fp = firePoint.get();
  return fp ? fp->transform().position() : fallback;
}

void Turret22::Start() {
  if (FireAction* f = mFire1.get()) f->Stop();
  if (FireAction* f = mFire2.get()) f->Stop();
}

void Turret22::UpdateTurret(float dt) {
  if (FireAction* f = mFire1.get()) f->UpdateAction(dt);
  if (FireAction* f = mFire2.get()) f->UpdateAction(dt);
  if (isTouchMove) return;
  DrawTwoTargets(mTarget1, mTarget2);
  Aim(mLook1.get(), mTarget1.get(), dt);
  Aim(mLook2.get(), mTarget2.get(), dt);
  time += dt;
  if (!(time > totalSpd())) return;
  if (eng::GameObject* t = mTarget1.get(); !Gone(t)) {
    FireBullet(t, PointOf(mFirePoint1, position()));
    if (FireAction* f = mFire1.get()) f->Play();
  }
  if (eng::GameObject* t = mTarget2.get(); !Gone(t)) {
    FireBullet(t, PointOf(mFirePoint2, position()));
    if (FireAction* f = mFire2.get()) f->Play();
  }
  // Restarts even when neither barrel fired, so a monster that appears just afterwards waits a
  // full interval.
  time = 0;
}
