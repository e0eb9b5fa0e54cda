#pragma once
#include "battle/effects/ExplosionFlash.h"

// An explosion flash (see ExplosionFlash); the requester sets its attack with Init.
class Fire_Explosion : public ExplosionFlash {
  ENG_COMPONENT(Fire_Explosion)
};
