#pragma once
#include "battle/effects/AnimationFlash.h"

// A one-shot flash of the board (see AnimationFlash).
class Summon : public AnimationFlash {
  ENG_COMPONENT(Summon)
};
