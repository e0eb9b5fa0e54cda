#pragma once
#include "turrets/ShooterTurret.h"

// Kind 9: freezing shot. On the own board, a hit on a monster that is not frozen may freeze it
// (the freeze reports itself to the opponent in a PvP battle).
class Turret09 : public ShooterTurret {
  ENG_COMPONENT(Turret09)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret09>(parts); }
  void Boom(eng::GameObject* target) override;
};
