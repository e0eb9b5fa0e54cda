#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

// The plain one-shot effect: it shows and plays its animation and stops when the animation
// has run once. The flash kinds differ only by their pictures (and the bullet hit's sound).
class AnimationFlash : public Recycle_Obj {
 public:
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> uiAni;

  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
};
