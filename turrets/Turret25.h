#pragma once
#include "turrets/ShooterTurret.h"

// Kind 25: critical hit. A chance per hit on a monster that is not a boss adds a share of its
// remaining HP; a boss takes the plain hit and costs no roll.
class Turret25 : public ShooterTurret {
  ENG_COMPONENT(Turret25)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret25>(parts); }
  void Boom(eng::GameObject* target) override;
};
