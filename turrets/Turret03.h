#pragma once
#include "turrets/TurretBase.h"

// Kind 3: the twin-barrel front shooter; the barrels take turns and the shot leaves from the
// turret itself.
class Turret03 : public TurretBase {
  ENG_COMPONENT(Turret03)

 public:
  eng::Handle<eng::GameObject> mTraget;
  eng::Handle<LookTarget> mLook;
  bool mRightAtk = false;
  eng::Handle<FireAction> mFire1, mFire2;

  static TurretBase* Make(TurretParts& parts);
  void Start() override;
  void UpdateTurret(float dt) override;
  void Boom(eng::GameObject* target) override { StandardHit(target); }
};
