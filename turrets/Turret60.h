#pragma once
#include "turrets/ShooterTurret.h"

// Kind 60: death mark. A roll on each hit may mark a non-boss for death instead of hurting it:
// the mark kills at its animation's end. It has no merge skill.
class Turret60 : public ShooterTurret {
  ENG_COMPONENT(Turret60)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret60>(parts); }
  void Boom(eng::GameObject* target) override;
  void OnMergeSkill() override {}
};
