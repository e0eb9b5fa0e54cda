#pragma once
#include "turrets/Turret22.h"

// Kind 49: twin random barrels, as kind 22.
class Turret49 : public Turret22 {
  ENG_COMPONENT(Turret49)
};
