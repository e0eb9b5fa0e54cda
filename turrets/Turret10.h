#pragma once
#include "turrets/ShooterTurret.h"

// Kind 10: exploding shot. Every hit drops an explosion at the target that hurts every
// monster it touches.
class Turret10 : public ShooterTurret {
  ENG_COMPONENT(Turret10)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret10>(parts); }
  void Boom(eng::GameObject* target) override;
};
