#pragma once
#include "turrets/ShooterTurret.h"

// Kind 33: mine layer. After each hit a roll may lay a contact mine on an inner path point; on
// both boards of a PvP battle.
class Turret33 : public ShooterTurret {
  ENG_COMPONENT(Turret33)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret33>(parts); }
  void Boom(eng::GameObject* target) override;
};
