#pragma once
#include "turrets/Turret01.h"

// Kind 53: lightning mark. A hit marks the monster: when it dies, every monster of the board
// takes the mark's damage.
class Turret53 : public Turret01 {
  ENG_COMPONENT(Turret53)

 public:
  void Boom(eng::GameObject* target) override;
};
