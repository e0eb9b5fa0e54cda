#pragma once
#include "turrets/ShooterTurret.h"

// Kind 30: multiplier. It shoots a random monster and multiplies its attack by a whole factor
// (below 1 the hit deals nothing).
class Turret30 : public ShooterTurret {
  ENG_COMPONENT(Turret30)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret30>(parts); }
  eng::GameObject* FindTarget(eng::GameObject* current) override { return FindRandomSticky(current); }
  void Boom(eng::GameObject* target) override;
};
