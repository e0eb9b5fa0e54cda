#pragma once
#include "turrets/ShooterTurret.h"

// Kind 1: the front shooter: it shoots the monster furthest along the path.
class Turret01 : public ShooterTurret {
  ENG_COMPONENT(Turret01)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret01>(parts); }
  eng::GameObject* FindTarget(eng::GameObject* current) override { return FindFront(current); }
};
