#pragma once
#include "turrets/ShooterTurret.h"

class Monster;

// Kind 43: three-monster chain. Every hit chains to the monster behind the target and on to
// the one behind that.
class Turret43 : public ShooterTurret {
  ENG_COMPONENT(Turret43)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret43>(parts); }
  void Boom(eng::GameObject* target) override;
};
