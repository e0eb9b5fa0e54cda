#pragma once
#include "turrets/ShooterTurret.h"

// Kind 52: drill. While it aims at a target and no drill runs, a timer of its own switches the
// board's drill mode on; it shoots at random, sticky targets.
class Turret52 : public ShooterTurret {
  ENG_COMPONENT(Turret52)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret52>(parts); }
  eng::GameObject* FindTarget(eng::GameObject* current) override { return FindRandomSticky(current); }
  void UpdateTurret(float dt) override;

  float useTimer = 0;
};
