#pragma once
#include "turrets/ShooterTurret.h"

// Kind 44: a front shooter whose merge sets off a light blast over every monster of its board.
class Turret44 : public ShooterTurret {
  ENG_COMPONENT(Turret44)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret44>(parts); }
  void OnMergeSkill() override;
};
