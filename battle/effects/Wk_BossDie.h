#pragma once
#include "battle/effects/AnimationFlash.h"

// A one-shot flash of the board (see AnimationFlash).
class Wk_BossDie : public AnimationFlash {
  ENG_COMPONENT(Wk_BossDie)
};
