#pragma once
#include "turrets/Turret22.h"

// Kind 49: twin random barrels, as kind 22.
class Turret49 : public Turret22 {
  ENG_COMPONENT(Turret49)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeTwin<Turret49>(parts); }
};
