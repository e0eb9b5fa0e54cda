#pragma once
#include "turrets/ShooterTurret.h"

// Kind 50: booby trap. A hit may stick a bomb on the target that explodes after 3 s or when the
// monster dies.
class Turret50 : public ShooterTurret {
  ENG_COMPONENT(Turret50)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret50>(parts); }
  void Boom(eng::GameObject* target) override;
};
