#pragma once
#include "turrets/ShooterTurret.h"

// Kind 40: fire mines. A mine timer of its own, running with or without a target while the turret
// stands, lays a fire mine on a late path point; it shoots at random, sticky targets.
class Turret40 : public ShooterTurret {
  ENG_COMPONENT(Turret40)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret40>(parts); }
  eng::GameObject* FindTarget(eng::GameObject* current) override { return FindRandomSticky(current); }
  void UpdateTurret(float dt) override;

  float useTimer = 0;
};
