#pragma once
#include "turrets/ShooterTurret.h"

// Kind 32: stun punch. After each hit, on the own board only, a roll may send a fist that
// hurts the target and holds it still.
class Turret32 : public ShooterTurret {
  ENG_COMPONENT(Turret32)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret32>(parts); }
  void Boom(eng::GameObject* target) override;
};
