#pragma once
#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/effects/Wk_Barricade.h"
#include "turrets/PathEffects.h"
#include "turrets/ShooterTurret.h"

// Kind 47: a front shooter that stands a barricade on the path every interval; its timer runs
// only while it is aiming at a target.
class Turret47 : public ShooterTurret {
  ENG_COMPONENT(Turret47)

 public:
  float setTimer = 0;

  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret47>(parts); }
  void UpdateTurret(float dt) override {
    if (FireAction* f = mFire.get()) f->UpdateAction(dt);
    if (isTouchMove) return;
    KeepTarget(mTraget, FindTarget(mTraget.get()));
    eng::GameObject* target = mTraget.get();
    if (!target || target->IsDestroyRequested()) return;
    if (IsOwnBoard()) {
      setTimer += dt;
      if (setTimer > total_Buff00()) {
        setTimer = 0;
        int a = RandomPathIndex(kPathInnerShort);
        if (auto* b = PlaceOnPath<Wk_Barricade>(*this, Recycle_Obj::OBJ_NAME::Barricade, 1, a, a - 1)) {
          b->Init(total_Buff01());
          b->Play();
        }
      }
    }
    if (ShootStep(dt, target, mLook.get(), mFirePoint.get())) OnShot(target);
  }
};
