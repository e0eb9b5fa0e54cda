#pragma once
#include "battle/effects/PathBlocker.h"

// The barricade on a path point: it holds whatever walks into it and always reports it.
class Wk_Barricade : public PathBlocker {
  ENG_COMPONENT(Wk_Barricade)

 public:
  void Init(float activeTime) { mActTime = activeTime; }

 protected:
  bool Reports() const override { return true; }
};
