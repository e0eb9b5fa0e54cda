#pragma once
#include "engine/object/Component.h"

// Spins its object in the screen's plane, `Speed` degrees a second.
class RotateObj : public eng::Component {
  ENG_COMPONENT(RotateObj)

 public:
  bool isRight = false;  // the positive way round
  float Speed = 10;

  void Update() override;
};
