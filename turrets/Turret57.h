#pragma once
#include "turrets/ShooterTurret.h"

class Wk_Warp;

// Kind 57: a front shooter that opens the board's warp on the engine clock: while it is open,
// every monster that is no boss and reaches the end is sent back to the start. The warp state
// is the board's, shared by every kind-57 turret; each keeps its own timer and portals.
class Turret57 : public ShooterTurret {
  ENG_COMPONENT(Turret57)

 public:
  float setTimer = 0, actTimer = 0;
  eng::Handle<Wk_Warp> mWarpIn, mWarpOut;

  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret57>(parts); }
  void Start() override;
  void UpdateTurret(float dt) override;
  void OnRemoved() override;

 private:
  void OpenPortal(eng::Handle<Wk_Warp>& portal, int pathIndex);
  void ClosePortals();
};
