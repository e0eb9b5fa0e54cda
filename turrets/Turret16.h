#pragma once
#include "turrets/ShooterTurret.h"

// Kind 16: boss hunter. It shoots the strongest kind and hits bosses with its factor.
class Turret16 : public ShooterTurret {
  ENG_COMPONENT(Turret16)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret16>(parts); }
  eng::GameObject* FindTarget(eng::GameObject* current) override { return FindStrongest(current); }
  void Boom(eng::GameObject* target) override;
};
