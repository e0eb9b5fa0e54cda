#pragma once
#include "turrets/TileAuraTurret.h"

// Kind 28: the support aura: the four neighbouring tiles gain attack (truncated) and shoot sooner.
class Turret28 : public TileAuraTurret {
  ENG_COMPONENT(Turret28)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeAura<Turret28>(parts); }
  int AuraAtk() const override { return TruncToInt(total_Buff00()); }
  float AuraSpd() const override { return total_Buff01(); }
};
