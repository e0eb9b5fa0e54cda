#pragma once
#include "turrets/Turret01.h"

// Kind 9: freezing shot. On the own board, a hit on a monster that is not frozen may freeze it
// (the freeze reports itself to the opponent in a PvP battle).
class Turret09 : public Turret01 {
  ENG_COMPONENT(Turret09)

 public:
  void Boom(eng::GameObject* target) override;
};
