/*
 * Eases a rotation toward a target a little each step and leaves it alone once the target is gone.
 */
#include "battle/board/LookTarget.h"

#include <cmath>

#include "engine/object/GameObject.h"

// Degrees, with 0 pointing up and left turns positive: a target straight to the right gives -90.
float LookTarget::getTagetLookat2D(eng::Vector2 position, eng::Vector2 targetPos) {
  return std::atan2(targetPos.x - position.x, targetPos.y - position.y) * 180.0f / (-eng::Mathf::PI);
}

void LookTarget::UpdateLook(float dt) {
  eng::GameObject* t = _target.get();
  if (!t || t->IsDestroyRequested()) return;
  quaternion = getTagetLookat2D(transform().position(), t->transform().position());
  // Normalised interpolation of two rotations about one axis: lerp the half-angle unit
  // vectors and read the angle back.
  float f = eng::Mathf::Clamp01(10 * dt);
  float a = transform().localRotation * eng::Mathf::Deg2Rad * 0.5f;
  float b = quaternion * eng::Mathf::Deg2Rad * 0.5f;
  float ac = std::cos(a), as = std::sin(a), bc = std::cos(b), bs = std::sin(b);
  // A half-angle vector and its negative mean the same rotation, so flipping it makes the turn go
  // the shorter way.
  if (ac * bc + as * bs < 0) {
    bc = -bc;
    bs = -bs;
  }
  float c = ac + (bc - ac) * f, s = as + (bs - as) * f;
  transform().localRotation = 2 * std::atan2(s, c) * eng::Mathf::Rad2Deg;
}
