#pragma once
#include "turrets/ShooterTurret.h"

// Kind 5: the fastest-first shooter: the monster whose kind is fastest, whatever slows it.
class Turret05 : public ShooterTurret {
  ENG_COMPONENT(Turret05)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret05>(parts); }
  eng::GameObject* FindTarget(eng::GameObject* current) override { return FindFastest(current); }
};
