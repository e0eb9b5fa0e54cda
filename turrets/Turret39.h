#pragma once
#include "turrets/TurretBase.h"

namespace XW_TOOL {
class Ui_Sprite_Animation_Script;
}

// Kind 39: the SP generator: every interval (also while dragged) it grants its side SP.
class Turret39 : public TurretBase {
  ENG_COMPONENT(Turret39)

 public:
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mIdle, mAct;

  static TurretBase* Make(TurretParts& parts);
  void Start() override;
  void UpdateTurret(float dt) override;
};
