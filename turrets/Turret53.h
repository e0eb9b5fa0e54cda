#pragma once
#include "turrets/ShooterTurret.h"

// Kind 53: lightning mark. A hit marks the monster: when it dies, every monster of the board
// takes the mark's damage.
class Turret53 : public ShooterTurret {
  ENG_COMPONENT(Turret53)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret53>(parts); }
  void Boom(eng::GameObject* target) override;
};
