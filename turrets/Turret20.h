#pragma once
#include "turrets/Turret03.h"

namespace XW_TOOL {
class Ui_Sprite_Animation_Script;
}

// Kind 20: raging twin gun. Calm and rage take turns as for kind 19; in rage the twin barrels
// also fire after the rage interval, which helps only while it is the shorter one.
class Turret20 : public Turret03 {
  ENG_COMPONENT(Turret20)

 public:
  static TurretBase* Make(TurretParts& parts);
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mUISpriteAction;  // the rage
  float setTimer = 0;
  bool isHulk = false;

  void Start() override;
  void UpdateTurret(float dt) override;
  void Boom(eng::GameObject* target) override { StandardHit(target); }
};
