#pragma once
#include "turrets/ShooterTurret.h"

// Kind 59: shield in the deck. It shoots like kind 1; the shield of a side whose deck holds it
// is the side's rule.
class Turret59 : public ShooterTurret {
  ENG_COMPONENT(Turret59)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret59>(parts); }
};
