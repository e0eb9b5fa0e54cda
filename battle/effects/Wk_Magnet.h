#pragma once
#include "battle/effects/PathBlocker.h"

// The magnet on a path point: it holds whatever walks into it for its active time.
class Wk_Magnet : public PathBlocker {
  ENG_COMPONENT(Wk_Magnet)

 public:
  void Init(float activeTime, bool isMine) {
    mActTime = activeTime;
    mIsMine = isMine;
  }
};
