#pragma once
#include "engine/core/Log.h"
#include "turrets/TileAuraTurret.h"

// Kind 14: the attack aura: the four neighbouring tiles gain its bonus (truncated) in attack.
class Turret14 : public TileAuraTurret {
  ENG_COMPONENT(Turret14)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeAura<Turret14>(parts); }
  int AuraAtk() const override { return TruncToInt(total_Buff00()); }
  void OnBuffOn() override { eng::Log::Info("total_Buff00 : {0}", total_Buff00()); }
};
