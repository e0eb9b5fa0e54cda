#pragma once
#include "turrets/ShooterTurret.h"

// Kind 6: chain lightning. Every hit also strikes the monster nearest behind the target with
// 70 % of the lightning, and the target with all of it.
class Turret06 : public ShooterTurret {
  ENG_COMPONENT(Turret06)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret06>(parts); }
  void Boom(eng::GameObject* target) override;
};
