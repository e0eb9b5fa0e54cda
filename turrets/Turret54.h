#pragma once
#include "battle/board/Board.h"
#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "turrets/ShooterTurret.h"

// Kind 54: a front shooter that brings snow storms over its board: after a snow-free while the
// board's snow comes on for the storm's length. The snow is the board's, shared by every
// kind-54 turret; each keeps its own two timers.
class Turret54 : public ShooterTurret {
  ENG_COMPONENT(Turret54)

 public:
  float actTimer = 0, useTimer = 0;

  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret54>(parts); }
  void UpdateTurret(float dt) override {
    Board* b = board.get();
    if (b && IsOwnBoard()) {
      if (b->IsSnow) {
        actTimer += dt;
        if (actTimer > total_Buff01()) {
          b->SetSnowActive(false);
          actTimer = 0;
        }
      } else {
        useTimer += dt;
        if (useTimer > total_Buff00()) {
          b->fSnowPercent = total_Param00();
          b->SetSnowActive(true);
          useTimer = 0;
        }
      }
    }
    ShooterTurret::UpdateTurret(dt);
  }
};
