#pragma once
#include "turrets/ShooterTurret.h"

// Kind 42: a front shooter that charges while it aims (on the real clock, not the battle's
// speed); a charged hit swallows a monster that is no boss and sends it back to the start.
class Turret42 : public ShooterTurret {
  ENG_COMPONENT(Turret42)

 public:
  float actTimer = 0;
  bool isTeleport = false;

  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret42>(parts); }
  void UpdateTurret(float dt) override;
  void Boom(eng::GameObject* target) override;
};
