#pragma once
#include "turrets/ShooterTurret.h"

// Kind 21: smoke shot. Before each hit a roll may leave a gas cloud at the target.
class Turret21 : public ShooterTurret {
  ENG_COMPONENT(Turret21)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret21>(parts); }
  void Boom(eng::GameObject* target) override;
};
