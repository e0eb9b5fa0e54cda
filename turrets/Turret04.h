#pragma once
#include "turrets/ShooterTurret.h"

// Kind 4: the strongest-first shooter: the monster whose kind has the most full HP, not the one with the most HP left.
class Turret04 : public ShooterTurret {
  ENG_COMPONENT(Turret04)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret04>(parts); }
  eng::GameObject* FindTarget(eng::GameObject* current) override { return FindStrongest(current); }
};
