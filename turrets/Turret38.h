#pragma once
#include "turrets/Turret05.h"

// Kind 38: type-2 hunter. It shoots the fastest kind and hits monsters of type 2 twice as hard.
class Turret38 : public Turret05 {
  ENG_COMPONENT(Turret38)

 public:
  void Boom(eng::GameObject* target) override;
};
