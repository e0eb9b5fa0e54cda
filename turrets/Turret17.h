#pragma once
#include "turrets/ShooterTurret.h"

// Kind 17: a front shooter whose hits may send the monster back to the start of the path; the
// opponent's copy of the monster is moved with it.
class Turret17 : public ShooterTurret {
  ENG_COMPONENT(Turret17)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret17>(parts); }
  void Boom(eng::GameObject* target) override;
};
