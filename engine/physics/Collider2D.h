#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/object/Component.h"

namespace eng {

// World-space bounds of a collider for one physics pass.
struct ColliderShape2D {
  enum class Kind { Circle, Box } kind = Kind::Circle;
  Vector2 center{};
  float radius = 0;    // circle
  Vector2 halfSize{};  // box (axis-aligned)
  float minX() const { return center.x - (kind == Kind::Circle ? radius : halfSize.x); }
  float maxX() const { return center.x + (kind == Kind::Circle ? radius : halfSize.x); }
};

// A 2D trigger area on a GameObject. The physics pass after every fixed step reports contacts
// between enabled colliders of active objects to the components of both objects through
// OnTriggerEnter2D, OnTriggerStay2D and OnTriggerExit2D.
class Collider2D : public Component {
 public:
  Collider2D();
  Collider2D(const Collider2D& o);
  ~Collider2D() override;

  Vector2 offset{};
  bool isTrigger = true;

  // Creation order; contacts are reported in the order of these ids.
  uint32_t colliderId() const { return id_; }
  // The bounds in world space, from the object's position and scale.
  virtual ColliderShape2D WorldShape() const = 0;
  // Whether the point (world space) lies inside.
  bool OverlapPoint(Vector2 p) const;

  static bool Overlaps(const ColliderShape2D& a, const ColliderShape2D& b);

  // Waking on an active object puts the collider in the physics pass; going to sleep (disabled,
  // deactivated, destroyed) takes it out.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Vector2 WorldCenter() const;
  Vector2 WorldScale() const;

 private:
  friend class Physics2D;
  uint32_t id_;
  int32_t partSlot_ = -1;  // place in the pass's list of colliders taking part
};

}  // namespace eng
