#pragma once
#include "turrets/Turret01.h"

// Kind 41: the merge wildcard. It shoots like kind 1; merging with any kind of its level is the
// merge test's and the board's rule.
class Turret41 : public Turret01 {
  ENG_COMPONENT(Turret41)
};
