#pragma once
#include "turrets/Turret01.h"

// Kind 26: focus. Hits on the same monster in a row grow a bonus without a cap; a hit on another
// monster starts again from the plain attack.
class Turret26 : public Turret01 {
  ENG_COMPONENT(Turret26)

 public:
  eng::Handle<eng::GameObject> mPrevTarget;  // the target of the previous hit
  int mAddAtk = 0;                           // the current bonus

  void Boom(eng::GameObject* target) override;
};
