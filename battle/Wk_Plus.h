#pragma once
#include "battle/AnimationFlash.h"

// A one-shot flash of the board (see AnimationFlash).
class Wk_Plus : public AnimationFlash {
  ENG_COMPONENT(Wk_Plus)
};
