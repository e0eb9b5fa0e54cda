#pragma once
#include "turrets/ShooterTurret.h"

// Kind 55: free summon on merge. It shoots like kind 1; the free summon after its merge is the
// board's rule.
class Turret55 : public ShooterTurret {
  ENG_COMPONENT(Turret55)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret55>(parts); }
};
