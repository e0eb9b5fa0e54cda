#pragma once
#include "battle/EffectAnimation.h"
#include "battle/Recycle_Obj.h"
#include "engine/object/Handle.h"

// The plain one-shot effect: it shows and plays its animation and stops when the animation
// has run once. The flash kinds differ only by their pictures (and the bullet hit's sound).
class AnimationFlash : public Recycle_Obj {
 public:
  eng::Handle<EffectAnimation> uiAni;

  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
};
