#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

// The board's snow overlay: one object of the board's own, never taken from the pool. The
// board plays it when its snow mode goes on and stops it (which hides it) when it goes off.
class Wk_Snow : public Recycle_Obj {
  ENG_COMPONENT(Wk_Snow)

 public:
  // The overlay's picture and the colour it is drawn in; the board view draws it over the board.
  struct Image {
    eng::SpritePtr sprite;
    eng::Color color = eng::Color::white();
  };
  Image imageUi;
  eng::Color startColor = eng::Color::white();
  eng::Color targetColor = eng::Color::white();
  float time = 0;

  void Play() override;
  void Stop() override;
  void UpdateObj(float dt) override;
};
