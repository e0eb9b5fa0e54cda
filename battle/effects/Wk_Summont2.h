#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"

// The flash of a free summon. It goes back to the pool when its animation has run, so free
// summons reuse it instead of making a new object each time.
class Wk_Summont2 : public Recycle_Obj {
  ENG_COMPONENT(Wk_Summont2)

 public:
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mUiSprAni;

  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
};
