#pragma once
#include "turrets/ShooterTurret.h"

// Kind 26: focus. Hits on the same monster in a row grow a bonus without a cap; a hit on another
// monster starts again from the plain attack.
class Turret26 : public ShooterTurret {
  ENG_COMPONENT(Turret26)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret26>(parts); }
  eng::Handle<eng::GameObject> mPrevTarget;  // the target of the previous hit
  int mAddAtk = 0;                           // the current bonus

  void Boom(eng::GameObject* target) override;
};
