#pragma once
#include "turrets/ShooterTurret.h"

// Kind 34: burner. A hit may set a monster alight once in its life: the burning mark it sets is
// never cleared.
class Turret34 : public ShooterTurret {
  ENG_COMPONENT(Turret34)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret34>(parts); }
  void Boom(eng::GameObject* target) override;
};
