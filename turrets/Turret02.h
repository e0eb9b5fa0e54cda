#pragma once
#include "turrets/TurretBase.h"

// Kind 2: the random shooter: it keeps a randomly drawn monster until that monster is gone.
class Turret02 : public TurretBase {
  ENG_COMPONENT(Turret02)

 public:
  eng::Handle<eng::GameObject> mTraget;
  eng::Handle<LookTarget> mLook;
  eng::Handle<eng::GameObject> mFirePoint;
  eng::Handle<FireAction> mFire;

  void Start() override;
  void UpdateTurret(float dt) override;
  void Boom(eng::GameObject* target) override { StandardHit(target); }
};
