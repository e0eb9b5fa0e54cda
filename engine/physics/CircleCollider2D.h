#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// A circle trigger; the radius is in the object's local units and grows with its scale.
class CircleCollider2D : public Collider2D {
  ENG_COMPONENT(CircleCollider2D)

 public:
  float radius = 0.5f;
  ColliderShape2D WorldShape() const override;
};

}  // namespace eng
