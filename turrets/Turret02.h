#pragma once
#include "turrets/ShooterTurret.h"

// Kind 2: the random shooter: it keeps its target until that monster is gone, then draws a new one from the board's
// monsters.
class Turret02 : public ShooterTurret {
  ENG_COMPONENT(Turret02)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret02>(parts); }
  eng::GameObject* FindTarget(eng::GameObject* current) override { return FindRandomSticky(current); }
};
