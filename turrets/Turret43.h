#pragma once
#include "turrets/Turret01.h"

class Monster;

// Kind 43: three-monster chain. Every hit chains to the monster behind the target and on to
// the one behind that.
class Turret43 : public Turret01 {
  ENG_COMPONENT(Turret43)

 public:
  void Boom(eng::GameObject* target) override;
};
