#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class Recycle_Obj;

// An animated sprite line along a polyline; it stops its effect after its loops have run.
class UI_LineSprite : public eng::Component {
  ENG_COMPONENT(UI_LineSprite)

 public:
  std::vector<eng::Vector2> mPoints;  // the line renderer's points
  int spriteCount = 4;                // frames of the line (template data)
  float speed = 25;
  int mLoopCount = 1;
  int mLoopCounting = 1;
  int index = 0;
  eng::Handle<Recycle_Obj> recycle_Obj;
  float time = 0;

  void SetPoints(std::vector<eng::Vector2> points) {
    mPoints = std::move(points);
    time = 0;
  }
  void SetLoopCount(int count) {
    mLoopCount = count;
    mLoopCounting = 0;
  }
  void LineUpdate(float dt);
};
