#pragma once
#include "turrets/TurretBase.h"

// Kind 4: the strongest-first shooter: the monster whose kind has the most full HP.
class Turret04 : public TurretBase {
  ENG_COMPONENT(Turret04)

 public:
  eng::Handle<eng::GameObject> mTraget;
  eng::Handle<LookTarget> mLook;
  eng::Handle<eng::GameObject> mFirePoint;
  eng::Handle<FireAction> mFire;

  void Start() override;
  void UpdateTurret(float dt) override;
  void Boom(eng::GameObject* target) override { StandardHit(target); }
};
