#pragma once
#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/effects/Wk_Magnet.h"
#include "turrets/PathEffects.h"
#include "turrets/ShooterTurret.h"

// Kind 18: a front shooter that lays a magnet on the path every interval, dragged or not.
class Turret18 : public ShooterTurret {
  ENG_COMPONENT(Turret18)

 public:
  float setTimer = 0;

  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret18>(parts); }
  void UpdateTurret(float dt) override {
    if (IsOwnBoard()) {
      setTimer += dt;
      if (setTimer > total_Buff00()) {
        setTimer = 0;
        int a = RandomPathIndex(kPathInner);
        if (auto* m = PlaceOnPath<Wk_Magnet>(*this, Recycle_Obj::OBJ_NAME::Magnet, 1, a, a - 1)) {
          m->Init(total_Buff01(), true);
          m->Play();
        }
      }
    }
    ShooterTurret::UpdateTurret(dt);
  }
};
