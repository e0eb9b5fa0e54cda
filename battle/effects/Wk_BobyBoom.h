#pragma once
#include "battle/effects/ExplosionFlash.h"

// An explosion flash (see ExplosionFlash); the requester sets its attack with Init.
class Wk_BobyBoom : public ExplosionFlash {
  ENG_COMPONENT(Wk_BobyBoom)
};
