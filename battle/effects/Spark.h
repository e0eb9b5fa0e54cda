#pragma once
#include "battle/effects/AnimationFlash.h"

// A one-shot flash of the board (see AnimationFlash).
class Spark : public AnimationFlash {
  ENG_COMPONENT(Spark)
};
