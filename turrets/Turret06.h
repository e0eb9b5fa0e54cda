#pragma once
#include "turrets/Turret01.h"

// Kind 6: chain lightning. Every hit also strikes the monster nearest behind the target with
// 70 % of the lightning, and the target with all of it.
class Turret06 : public Turret01 {
  ENG_COMPONENT(Turret06)

 public:
  void Boom(eng::GameObject* target) override;
};
