#pragma once
#include "turrets/TileAuraTurret.h"

// Kind 15: the speed aura: the turrets on the four neighbouring tiles shoot its bonus in
// seconds sooner.
class Turret15 : public TileAuraTurret {
  ENG_COMPONENT(Turret15)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeAura<Turret15>(parts); }
  float AuraSpd() const override { return total_Buff00(); }
};
