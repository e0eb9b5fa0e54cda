#pragma once
#include "turrets/ShooterTurret.h"

// Kind 38: type-2 hunter. It shoots the fastest kind and hits monsters of type 2 twice as hard.
class Turret38 : public ShooterTurret {
  ENG_COMPONENT(Turret38)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret38>(parts); }
  eng::GameObject* FindTarget(eng::GameObject* current) override { return FindFastest(current); }
  void Boom(eng::GameObject* target) override;
};
