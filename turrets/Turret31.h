#pragma once
#include "battle/board/Board.h"
#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "turrets/ShooterTurret.h"

// Kind 31: a front shooter whose merge gives its side's next summon at half price.
class Turret31 : public ShooterTurret {
  ENG_COMPONENT(Turret31)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret31>(parts); }
  void OnMergeSkill() override {
    if (Board* b = board.get()) b->OnTurret31_DisCount();
  }
};
