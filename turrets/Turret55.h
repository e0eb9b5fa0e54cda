#pragma once
#include "turrets/Turret01.h"

// Kind 55: free summon on merge. It shoots like kind 1; the free summon after its merge is the
// board's rule.
class Turret55 : public Turret01 {
  ENG_COMPONENT(Turret55)
};
