#pragma once
#include "turrets/ShooterTurret.h"

class Wk_Conveyor;

// Kind 24: a front shooter whose hits may start its conveyor belt on the path; the belt holds
// what walks onto it while it runs.
class Turret24 : public ShooterTurret {
  ENG_COMPONENT(Turret24)

 public:
  eng::Handle<Wk_Conveyor> mConveyor;

  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret24>(parts); }
  void init(Board* board, Tile* tile, int infoLevel, int spLevel, int mergeLevel) override;
  void Boom(eng::GameObject* target) override;
};
