#pragma once
#include "turrets/ShooterTurret.h"

// Kind 12: trap layer. After each hit a roll may lay a trap on an inner path point, wherever
// the target is.
class Turret12 : public ShooterTurret {
  ENG_COMPONENT(Turret12)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret12>(parts); }
  void Boom(eng::GameObject* target) override;
};
