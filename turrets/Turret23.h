#pragma once
#include "turrets/Turret02.h"

class Monster;

// Kind 23: two-monster spark. It shoots a random monster; every hit also sparks to the monster
// nearest behind it, and both take the spark.
class Turret23 : public Turret02 {
  ENG_COMPONENT(Turret23)

 public:
  void Boom(eng::GameObject* target) override;
};
