#pragma once
#include "turrets/Turret01.h"

// Kind 10: exploding shot. Every hit drops an explosion at the target that hurts every
// monster it touches.
class Turret10 : public Turret01 {
  ENG_COMPONENT(Turret10)

 public:
  void Boom(eng::GameObject* target) override;
};
