#pragma once
#include <algorithm>

#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"

// What the teleport flash, the black hole and the warp portal share: a frame animation that
// grows in from nothing. The growth time is kept across uses, so a reused one shows at full
// size at once.
class PortalFlash : public Recycle_Obj {
 public:
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> uiAni;
  float time = 0;

  void OnEnable() override { transform().localScale = {0, 0, 0}; }

 protected:
  void Grow() {
    float s = transform().localScale->x;
    s += (1 - s) * std::clamp(10 * time, 0.0f, 1.0f);
    transform().localScale = {s, s, s};
  }
  void ShowAnim() {
    if (auto* a = uiAni.get()) {
      a->gameObject()->SetActive(true);
      a->Play();
    }
  }
};
