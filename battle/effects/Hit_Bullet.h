#pragma once
#include "battle/effects/AnimationFlash.h"

// The flash where a bullet lands; it also plays the bullet-hit sound.
class Hit_Bullet : public AnimationFlash {
  ENG_COMPONENT(Hit_Bullet)

 public:
  void Play() override;
};
