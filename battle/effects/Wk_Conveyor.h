#pragma once
#include "battle/effects/PathBlocker.h"

// The conveyor belt on a path point: it holds whatever walks onto it for its run time.
class Wk_Conveyor : public PathBlocker {
  ENG_COMPONENT(Wk_Conveyor)

 public:
  void Init(float activeTime, bool IsMine) {
    mActTime = activeTime;
    mIsMine = IsMine;
  }

 protected:
  bool PopsIn() const override { return false; }
};
