/*
 * Advances at most one frame per call and stops the linked effect after the last loop.
 */
#include "battle/effects/UI_LineSprite.h"

#include "battle/effects/Recycle_Obj.h"

void UI_LineSprite::LineUpdate(float dt) {
  time += speed * dt;
  if (!(time > 1)) return;
  time = 0;
  index += 1;
  if (index >= spriteCount) {
    index = 0;
    mLoopCounting += 1;
    if (mLoopCounting >= mLoopCount)
      if (Recycle_Obj* r = recycle_Obj.get()) r->Stop();
  }
}
