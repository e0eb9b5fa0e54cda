#pragma once
#include "turrets/Turret01.h"

// Kind 59: shield in the deck. It shoots like kind 1; the shield of a side whose deck holds it
// is the side's rule.
class Turret59 : public Turret01 {
  ENG_COMPONENT(Turret59)
};
