#pragma once
#include "turrets/TurretBase.h"

namespace XW_TOOL {
class Ui_Sprite_Animation_Script;
}

// Kind 36: scatter volley. When the timer runs out it fires as many bullets as its merge level,
// each at a monster drawn afresh, without turning; the timer restarts even with no monster.
class Turret36 : public TurretBase {
  ENG_COMPONENT(Turret36)

 public:
  static TurretBase* Make(TurretParts& parts);
  eng::Handle<eng::GameObject> mTraget;  // the last drawn target
  eng::Handle<LookTarget> mLook;         // never used
  eng::Handle<eng::GameObject> mFirePoint;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mFire;

  void Start() override;
  void UpdateTurret(float dt) override;
  void Boom(eng::GameObject* target) override { StandardHit(target); }
};
