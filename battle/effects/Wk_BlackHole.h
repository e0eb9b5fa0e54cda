#pragma once
#include "battle/effects/PortalFlash.h"

// A black hole where a monster is swallowed and where it comes out: one run of its animation.
// It goes back to the pool when the run ends, restarting its animation and growth on the next
// use, so the pool does not grow with every teleport.
class Wk_BlackHole : public PortalFlash {
  ENG_COMPONENT(Wk_BlackHole)

 public:
  void Play() override {
    if (IsPlaying) return;
    IsPlaying = true;
    time = 0;
    transform().localScale = {0, 0, 0};
    ShowAnim();
  }
  void UpdateObj(float dt) override {
    if (!IsPlaying) return;
    Grow();
    time += dt;
    auto* a = uiAni.get();
    if (a) a->UpdateSprite(dt);
    if (!a || !a->isPlaying()) Stop();
  }
  void Stop() override {
    if (auto* a = uiAni.get()) {
      a->Stop();
      a->gameObject()->SetActive(false);
    }
    IsPlaying = false;
  }
};
