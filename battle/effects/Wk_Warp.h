#pragma once
#include "battle/effects/PortalFlash.h"

// A warp portal: it plays for as long as its turret's warp is open.
class Wk_Warp : public PortalFlash {
  ENG_COMPONENT(Wk_Warp)

 public:
  void Play() override {
    if (IsPlaying) return;
    if (auto* a = uiAni.get()) {
      a->gameObject()->SetActive(true);
      a->Play(true);
    }
    IsPlaying = true;
  }
  void UpdateObj(float dt) override {
    if (!IsPlaying) return;
    time += dt;
    Grow();
    if (auto* a = uiAni.get()) a->UpdateSprite(dt);
  }
  void Stop() override {
    IsPlaying = false;
    gameObject()->SetActive(false);
  }
};
