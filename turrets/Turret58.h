#pragma once
#include "turrets/Turret22.h"

// Kind 58: four barrels at two random targets; barrels 1 and 2 fire at the first, 3 and 4 at
// the second.
class Turret58 : public Turret22 {
  ENG_COMPONENT(Turret58)

 public:
  static TurretBase* Make(TurretParts& parts);
  eng::Handle<eng::GameObject> mFirePoint3;
  eng::Handle<FireAction> mFire3;
  eng::Handle<eng::GameObject> mFirePoint4;
  eng::Handle<FireAction> mFire4;

  void Start() override;
  void UpdateTurret(float dt) override;
};
