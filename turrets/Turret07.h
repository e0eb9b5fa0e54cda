#pragma once
#include "turrets/ShooterTurret.h"

// Kind 7: burning shot. A hit sets a monster that is not burning alight; a burning one is
// neither burnt again nor refreshed.
class Turret07 : public ShooterTurret {
  ENG_COMPONENT(Turret07)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret07>(parts); }
  void Boom(eng::GameObject* target) override;
};
