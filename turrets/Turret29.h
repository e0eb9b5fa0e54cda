#pragma once
#include "turrets/ShooterTurret.h"

// Kind 29: range bonus. A hit gains a bonus for every tile between the turret and the path
// tile the monster last passed.
class Turret29 : public ShooterTurret {
  ENG_COMPONENT(Turret29)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret29>(parts); }
  void Boom(eng::GameObject* target) override;
  // The Chebyshev distance in tiles from the turret's tile to the path tile the monster last
  // passed.
  int Distance(const Monster& m) const;
};
