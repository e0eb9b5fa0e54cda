#pragma once
#include <vector>

#include "turrets/ShooterTurret.h"

class Monster;

// Kind 51: twin strike. It shoots a random monster; every hit first strikes every other
// monster of the target's type.
class Turret51 : public ShooterTurret {
  ENG_COMPONENT(Turret51)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret51>(parts); }
  eng::GameObject* FindTarget(eng::GameObject* current) override { return FindRandomSticky(current); }
  void Boom(eng::GameObject* target) override;

 private:
  std::vector<eng::Handle<Monster>> mStruck;  // kept between hits, so a hit allocates nothing
};
