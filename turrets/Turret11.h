#pragma once
#include "turrets/ShooterTurret.h"

// Kind 11: poison shot. A hit may poison a monster that is not poisoned yet.
class Turret11 : public ShooterTurret {
  ENG_COMPONENT(Turret11)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret11>(parts); }
  void Boom(eng::GameObject* target) override;
};
