#pragma once
#include "turrets/ShooterTurret.h"

// Kind 41: the merge wildcard. It shoots like kind 1; merging with any kind of its level is the
// merge test's and the board's rule.
class Turret41 : public ShooterTurret {
  ENG_COMPONENT(Turret41)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret41>(parts); }
};
