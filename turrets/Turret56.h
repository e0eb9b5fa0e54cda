#pragma once
#include "turrets/ShooterTurret.h"

// Kind 56: a front shooter whose merge sends a sniper's mark at a random monster that is no boss.
class Turret56 : public ShooterTurret {
  ENG_COMPONENT(Turret56)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret56>(parts); }
  void OnMergeSkill() override;
};
