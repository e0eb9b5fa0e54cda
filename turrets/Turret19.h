#pragma once
#include "turrets/ShooterTurret.h"

namespace XW_TOOL {
class Ui_Sprite_Animation_Script;
}

// Kind 19: raging shooter. Calm and rage take turns for the turret's whole life, dragged or
// not; in rage a hit deals twice the attack.
class Turret19 : public ShooterTurret {
  ENG_COMPONENT(Turret19)

 public:
  static TurretBase* Make(TurretParts& parts);
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mUISpriteAction;  // the rage
  float setTimer = 0;                                                // seconds in the current phase
  bool isHulk = false;

  void Start() override;
  void UpdateTurret(float dt) override;
  void Boom(eng::GameObject* target) override;
  // Advances the calm and rage phases by dt (kinds 19 and 20 share them).
  static void RagePhases(float dt, float calm, float rage, float& setTimer, bool& isHulk,
                         XW_TOOL::Ui_Sprite_Animation_Script* anim);
  static void HideRage(XW_TOOL::Ui_Sprite_Animation_Script* anim);
};
