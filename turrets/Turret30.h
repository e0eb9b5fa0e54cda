#pragma once
#include "turrets/Turret02.h"

// Kind 30: multiplier. It shoots a random monster and multiplies its attack by a whole factor
// (below 1 the hit deals nothing).
class Turret30 : public Turret02 {
  ENG_COMPONENT(Turret30)

 public:
  void Boom(eng::GameObject* target) override;
};
