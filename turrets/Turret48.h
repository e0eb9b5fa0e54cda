#pragma once
#include "turrets/ShooterTurret.h"

class Monster;

// Kind 48: burning path. It shoots a random monster; every hit sets off explosions on the path
// points from two behind to two ahead of the point the monster walks toward.
class Turret48 : public ShooterTurret {
  ENG_COMPONENT(Turret48)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret48>(parts); }
  eng::GameObject* FindTarget(eng::GameObject* current) override { return FindRandomSticky(current); }
  void Boom(eng::GameObject* target) override;
};
