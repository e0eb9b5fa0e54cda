#pragma once
#include "turrets/ShooterTurret.h"

class Monster;

// Kind 23: two-monster spark. It shoots a random monster; every hit also sparks to the monster
// nearest behind it, and both take the spark.
class Turret23 : public ShooterTurret {
  ENG_COMPONENT(Turret23)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret23>(parts); }
  eng::GameObject* FindTarget(eng::GameObject* current) override { return FindRandomSticky(current); }
  void Boom(eng::GameObject* target) override;
};
