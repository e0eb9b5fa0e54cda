#pragma once
#include "turrets/ShooterTurret.h"

// Kind 13: bounty shot. Every hit raises the SP the monster pays when it dies; the raise of
// the killing hit comes after the payment.
class Turret13 : public ShooterTurret {
  ENG_COMPONENT(Turret13)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret13>(parts); }
  void Boom(eng::GameObject* target) override;
};
