#pragma once
#include "turrets/ShooterTurret.h"

// Kind 35: bounty marker. Every hit raises the SP the monster pays when it dies; the raise of
// the killing hit comes after the payment.
class Turret35 : public ShooterTurret {
  ENG_COMPONENT(Turret35)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret35>(parts); }
  void Boom(eng::GameObject* target) override;
};
