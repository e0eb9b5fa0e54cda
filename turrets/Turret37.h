#pragma once
#include <vector>

#include "turrets/ShooterTurret.h"

class Monster;

// Kind 37: type chain. Every hit runs a lightning chain, in list order, through the monsters
// of other types than the target's (the first monster of the list is never looked at).
class Turret37 : public ShooterTurret {
  ENG_COMPONENT(Turret37)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret37>(parts); }
  void Boom(eng::GameObject* target) override;

 private:
  std::vector<eng::Handle<Monster>> mChain;  // kept between hits, so a hit allocates nothing
};
