#pragma once
#include "battle/effects/Wk_SpeedSup.h"
#include "turrets/BoardAuraTurret.h"

// Kind 46: every interval, every turret of the board shoots sooner for a while; the first aura
// comes early by the template's head start.
class Turret46 : public BoardAuraTurret<Turret46, Wk_SpeedSup, Recycle_Obj::OBJ_NAME::SpeedSup> {
  ENG_COMPONENT(Turret46)

 public:
  float mUseTime = 0;  // the head start of the first aura (template data)

  static TurretBase* Make(TurretParts& parts) {
    auto* t = static_cast<Turret46*>(BoardAuraTurret::Make(parts));
    t->mUseTime = parts.Value("mUseTime", 0);
    return t;
  }
  void SetUpAura(Wk_SpeedSup& aura, Board* b) { aura.Init(b, total_Buff01(), total_Param00()); }
  void init(Board* board, Tile* tile, int infoLevel, int spLevel, int mergeLevel) override {
    TurretBase::init(board, tile, infoLevel, spLevel, mergeLevel);
    useTimer = mUseTime;
  }
};
