/*
 * Turns a collider's offset and its chain of parent transforms into a world-space shape, and tests
 * such shapes against each other or against a point. Construction and destruction keep the
 * Physics2D registry in step with the collider's lifetime, while OnEnable and OnDisable move it in
 * and out of the pass. Physics2D::Step takes one WorldShape per entry and hands the copies to
 * Overlaps, which therefore never touches the objects. Shapes are not cached, so a moved parent
 * shows in the next call.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace eng {

Collider2D::Collider2D() : id_(Physics2D::Register(this)) {}
// A copy registers under its own id and starts outside the pass, since partSlot_ is not copied;
// sharing either would corrupt the registry's bookkeeping.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o), offset(o.offset), isTrigger(o.isTrigger), id_(Physics2D::Register(this)) {}
Collider2D::~Collider2D() { Physics2D::Unregister(this); }
void Collider2D::OnEnable() { Physics2D::TakePart(this, true); }
void Collider2D::OnDisable() { Physics2D::TakePart(this, false); }

namespace {
// The world position of a local point and the world scale, walking the parents once from the
// object up (the pass runs for every collider after every fixed step).
void WorldPose(const GameObject* go, Vector2 local, Vector2& point, Vector2& scale) {
  float px = local.x, py = local.y, sx = 1, sy = 1;
  for (const GameObject* g = go; g; g = g->parent()) {
    const Transform& t = g->transform();
    // Scale, then rotate, then translate at each level: (1,0) with scale 2, rotation 90 and
    // position (5,0) becomes (2,0), (0,2), (5,2).
    px *= t.localScale->x;
    py *= t.localScale->y;
    sx *= t.localScale->x;
    sy *= t.localScale->y;
    if (t.localRotation != 0) {
      float r = t.localRotation * Mathf::Deg2Rad, c = std::cos(r), sn = std::sin(r);
      float x = px * c - py * sn, y = px * sn + py * c;
      px = x;
      py = y;
    }
    px += t.localPosition->x;
    py += t.localPosition->y;
  }
  point = {px, py};
  // Mirrored objects have negative scale; the absolute value keeps radii and half sizes from
  // turning negative.
  scale = {std::fabs(sx), std::fabs(sy)};
}
}  // namespace

Vector2 Collider2D::WorldScale() const {
  Vector2 p, s;
  WorldPose(gameObject(), offset, p, s);
  return s;
}

Vector2 Collider2D::WorldCenter() const {
  Vector2 p, s;
  WorldPose(gameObject(), offset, p, s);
  return p;
}

bool Collider2D::Overlaps(const ColliderShape2D& a, const ColliderShape2D& b) {
  using K = ColliderShape2D::Kind;
  if (a.kind == K::Circle && b.kind == K::Circle) {
    float dx = a.center.x - b.center.x, dy = a.center.y - b.center.y, r = a.radius + b.radius;
    // Strict, so shapes that merely touch do not overlap: radii 1 and 1 at distance 2 give 4 < 4.
    return dx * dx + dy * dy < r * r;
  }
  if (a.kind == K::Box && b.kind == K::Box) {
    return std::fabs(a.center.x - b.center.x) < a.halfSize.x + b.halfSize.x &&
           std::fabs(a.center.y - b.center.y) < a.halfSize.y + b.halfSize.y;
  }
  const ColliderShape2D& c = a.kind == K::Circle ? a : b;
  const ColliderShape2D& box = a.kind == K::Circle ? b : a;
  // Clamping the circle's centre to the box gives the box's nearest point; a centre inside yields
  // distance 0.
  float nx = std::fmax(box.center.x - box.halfSize.x, std::fmin(c.center.x, box.center.x + box.halfSize.x));
  float ny = std::fmax(box.center.y - box.halfSize.y, std::fmin(c.center.y, box.center.y + box.halfSize.y));
  float dx = c.center.x - nx, dy = c.center.y - ny;
  return dx * dx + dy * dy < c.radius * c.radius;
}

bool Collider2D::OverlapPoint(Vector2 p) const {
  ColliderShape2D pt;
  pt.center = p;
  pt.radius = 0;
  ColliderShape2D s = WorldShape();
  if (s.kind == ColliderShape2D::Kind::Circle) {
    float dx = p.x - s.center.x, dy = p.y - s.center.y;
    // Unlike Overlaps, the edge counts as inside.
    return dx * dx + dy * dy <= s.radius * s.radius;
  }
  return std::fabs(p.x - s.center.x) <= s.halfSize.x && std::fabs(p.y - s.center.y) <= s.halfSize.y;
}

ColliderShape2D CircleCollider2D::WorldShape() const {
  ColliderShape2D s;
  s.kind = ColliderShape2D::Kind::Circle;
  Vector2 sc;
  WorldPose(gameObject(), offset, s.center, sc);
  // The larger axis wins, so the shape stays a circle: radius 0.5 at scale (2,3) gives 1.5.
  s.radius = radius * std::fmax(sc.x, sc.y);
  return s;
}

ColliderShape2D BoxCollider2D::WorldShape() const {
  ColliderShape2D s;
  s.kind = ColliderShape2D::Kind::Box;
  Vector2 sc;
  // Rotation still swings an offset centre around the object, though the box's sides stay
  // axis-aligned.
  WorldPose(gameObject(), offset, s.center, sc);
  s.halfSize = {size.x * sc.x * 0.5f, size.y * sc.y * 0.5f};
  return s;
}

}  // namespace eng
