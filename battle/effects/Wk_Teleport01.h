#pragma once
#include "battle/effects/PortalFlash.h"

// The flash where a monster is sent back along the path: one run of its animation.
class Wk_Teleport01 : public PortalFlash {
  ENG_COMPONENT(Wk_Teleport01)

 public:
  void Play() override {
    if (IsPlaying) return;
    ShowAnim();
    IsPlaying = true;
  }
  void UpdateObj(float dt) override {
    time += dt;
    Grow();
    auto* a = uiAni.get();
    if (a) a->UpdateSprite(dt);
    if (!a || !a->isPlaying()) Stop();
  }
  void Stop() override {
    if (auto* a = uiAni.get()) {
      a->Stop();
      a->Off();
    }
    IsPlaying = false;
  }
};
