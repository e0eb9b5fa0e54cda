#pragma once
#include "turrets/Turret03.h"

namespace XW_TOOL {
class Ui_Sprite_Animation_Script;
}

// Kind 8: wind gun. Twin barrels; a hit may start the wind, which halves the shot interval for
// a time. The wind runs on while the turret is dragged.
class Turret08 : public Turret03 {
  ENG_COMPONENT(Turret08)

 public:
  static TurretBase* Make(TurretParts& parts);
  bool isWind = false;
  float addSpeed = 1;  // factor on the shot interval: 0.5 in the wind
  float mWindTime = 0;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mAnim;  // the wind

  void Start() override;
  void UpdateTurret(float dt) override;
  void Boom(eng::GameObject* target) override;
};
