#pragma once
#include "engine/object/Component.h"

// Watches for the gesture that closes a side panel: a tap on the far side of the screen, or a
// swipe toward the panel's edge over more than a fifth of the width.
class SideScroll : public eng::Component {
  ENG_COMPONENT(SideScroll)
 public:
  bool _isRight = false;
  bool _isFlip = false;
  float screenWidth = 720, screenHeight = 1280;
  eng::Vector3 _touchBegan;

  bool isFlip() const { return _isFlip; }
  void init();
  void Update() override;

 private:
  void Judge(float endX);
};
