#pragma once
#include "turrets/TurretBase.h"

// Kind 5: the fastest-first shooter: the monster whose kind is fastest, slows aside.
class Turret05 : public TurretBase {
  ENG_COMPONENT(Turret05)

 public:
  eng::Handle<eng::GameObject> mTraget;
  eng::Handle<LookTarget> mLook;
  eng::Handle<eng::GameObject> mFirePoint;
  eng::Handle<FireAction> mFire;

  void Start() override;
  void UpdateTurret(float dt) override;
  void Boom(eng::GameObject* target) override { StandardHit(target); }
};
