#pragma once
#include "battle/effects/Wk_PowerSup.h"
#include "turrets/BoardAuraTurret.h"

// Kind 45: every interval, every tile of the board gains attack for a while.
class Turret45 : public BoardAuraTurret<Turret45, Wk_PowerSup, Recycle_Obj::OBJ_NAME::PowerSup> {
  ENG_COMPONENT(Turret45)

 public:
  void SetUpAura(Wk_PowerSup& aura, Board* b) { aura.Init(b, TruncToInt(total_Buff01()), total_Param00()); }
};
