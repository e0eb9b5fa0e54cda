#pragma once
#include "turrets/Turret01.h"

// Kind 7: burning shot. A hit sets a monster that is not burning alight; a burning one is
// neither burnt again nor refreshed.
class Turret07 : public Turret01 {
  ENG_COMPONENT(Turret07)

 public:
  void Boom(eng::GameObject* target) override;
};
