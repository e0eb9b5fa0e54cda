#pragma once
#include "turrets/Turret02.h"

class Monster;

// Kind 48: burning path. It shoots a random monster; every hit sets off explosions on the path
// points from two behind to two ahead of the point the monster walks toward.
class Turret48 : public Turret02 {
  ENG_COMPONENT(Turret48)

 public:
  void Boom(eng::GameObject* target) override;
};
