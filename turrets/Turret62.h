#pragma once
#include "turrets/ShooterTurret.h"

// Kind 62: vampire bite. A hit may bite a non-boss, draining it to 1 HP at the bite's end.
class Turret62 : public ShooterTurret {
  ENG_COMPONENT(Turret62)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret62>(parts); }
  void Boom(eng::GameObject* target) override;
};
