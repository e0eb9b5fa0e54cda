#pragma once
#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/effects/Wk_Spikebarricad.h"
#include "turrets/PathEffects.h"
#include "turrets/ShooterTurret.h"

// Kind 61: a front shooter that stands a spiked barricade on the path every interval, dragged
// or not.
class Turret61 : public ShooterTurret {
  ENG_COMPONENT(Turret61)

 public:
  float setTimer = 0;

  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret61>(parts); }
  void UpdateTurret(float dt) override {
    if (IsOwnBoard()) {
      setTimer += dt;
      if (setTimer > total_Buff00()) {
        setTimer = 0;
        int a = RandomPathIndex(kPathInnerShort);
        if (auto* s = PlaceOnPath<Wk_Spikebarricad>(*this, Recycle_Obj::OBJ_NAME::SpikeBarricade, 1, a, a - 1)) {
          s->Init(total_Param00(), TruncToInt(total_Buff01()));
          s->Play();
        }
      }
    }
    ShooterTurret::UpdateTurret(dt);
  }
};
