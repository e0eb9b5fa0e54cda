#pragma once
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

// Turns a turret's barrel toward its target (the shot homes by itself; this is the look).
class LookTarget : public eng::Component {
  ENG_COMPONENT(LookTarget)

 public:
  eng::Handle<eng::GameObject> _target;
  float quaternion = 0;  // the aimed rotation about the view axis, degrees

  // The handle is only rebuilt when the target changes, which most steps it does not.
  void SetTarget(eng::GameObject* target) {
    if (_target.get() != target) _target = target;
  }
  void UpdateLook(float dt);
  static float getTagetLookat2D(eng::Vector2 position, eng::Vector2 targetPos);
};
