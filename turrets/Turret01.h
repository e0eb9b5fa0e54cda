#pragma once
#include "turrets/TurretBase.h"

// Kind 1: the front shooter: it shoots the monster furthest along the path.
class Turret01 : public TurretBase {
  ENG_COMPONENT(Turret01)

 public:
  eng::Handle<eng::GameObject> mTraget;
  eng::Handle<LookTarget> mLook;
  eng::Handle<eng::GameObject> mFirePoint;
  eng::Handle<FireAction> mFire;

  void Start() override;
  void UpdateTurret(float dt) override;
  void Boom(eng::GameObject* target) override { StandardHit(target); }
};
