#pragma once
#include "turrets/Turret04.h"

// Kind 16: boss hunter. It shoots the strongest kind and hits bosses with its factor.
class Turret16 : public Turret04 {
  ENG_COMPONENT(Turret16)

 public:
  void Boom(eng::GameObject* target) override;
};
