#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// An axis-aligned box trigger; the size is in the object's local units and grows with its
// scale. Rotation is not applied: the game's boxes are never turned.
class BoxCollider2D : public Collider2D {
  ENG_COMPONENT(BoxCollider2D)

 public:
  Vector2 size{1, 1};
  ColliderShape2D WorldShape() const override;
};

}  // namespace eng
