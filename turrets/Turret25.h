#pragma once
#include "turrets/Turret01.h"

// Kind 25: critical hit. A chance per hit on a monster that is not a boss adds a share of its
// remaining HP; a boss takes the plain hit and costs no roll.
class Turret25 : public Turret01 {
  ENG_COMPONENT(Turret25)

 public:
  void Boom(eng::GameObject* target) override;
};
