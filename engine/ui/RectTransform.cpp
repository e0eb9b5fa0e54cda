/*
 * Turns anchors, pivot, anchored position and size delta into the Transform's local position, and
 * computes the size on demand from the parent's rectangle, up the chain of parents. The last
 * position written is remembered, so a later difference is read as a direct edit and folded into
 * the anchored position. Setters therefore pull such an edit first, change their field, then sync.
 * Sync writes this object alone: after a parent changes size, a child's rect() follows at once,
 * but its Transform waits for the child's own Sync.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace eng {

// The object must not be null here, unlike in Of.
RectTransform* RectTransform::Ensure(GameObject* go) {
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

// Without a parent rectangle the result is empty, so anchors add nothing and the size is just the
// size delta.
Rect RectTransform::ParentRect() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  if (RectTransform* prt = Of(p)) return prt->rect();
  return {};
}

Rect RectTransform::rect() const {
  Rect pr = ParentRect();
  float w = (anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x;
  float h = (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// Exact comparison works because Sync stores the very values it wrote. If it wrote x 10 and other
// code moved the object to 15, the anchored position gains 5. Before the first write there is
// nothing to compare with.
void RectTransform::PullTransform() {
  if (!written_ || !gameObject()) return;
  Vector3 lp = transform().localPosition;
  if (lp.x != lastWritten_.x || lp.y != lastWritten_.y) {
    anchoredPosition_ += Vector2{lp.x - lastWritten_.x, lp.y - lastWritten_.y};
    lastWritten_ = {lp.x, lp.y};
  }
}

void RectTransform::Sync() {
  if (!gameObject()) return;
  PullTransform();
  // The reference point lies between the anchors at the pivot's fraction: anchors 0 and 1 with
  // pivot 0.5, in a parent running from -400 to 400, give 0.
  Rect pr = ParentRect();
  Rect r = rect();
  // The anchors' reference point for the pivot, in the parent's space.
  float ax = pr.x + (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x) * pr.width;
  float ay = pr.y + (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y) * pr.height;
  (void)r;
  // Starts from the current position so that z is kept.
  Vector3 lp = transform().localPosition;
  lp.x = ax + anchoredPosition_.x;
  lp.y = ay + anchoredPosition_.y;
  transform().localPosition = lp;
  lastWritten_ = {lp.x, lp.y};
  written_ = true;
}

Vector2 RectTransform::anchoredPosition() {
  PullTransform();
  return anchoredPosition_;
}

void RectTransform::set_anchorMin(Vector2 v) {
  PullTransform();
  anchorMin_ = v;
  Sync();
}
void RectTransform::set_anchorMax(Vector2 v) {
  PullTransform();
  anchorMax_ = v;
  Sync();
}
void RectTransform::set_pivot(Vector2 v) {
  PullTransform();
  pivot_ = v;
  Sync();
}
void RectTransform::set_anchoredPosition(Vector2 v) {
  // Without this pull, Sync would add a pending Transform edit on top of the new value.
  PullTransform();
  anchoredPosition_ = v;
  Sync();
}
void RectTransform::set_sizeDelta(Vector2 v) {
  PullTransform();
  sizeDelta_ = v;
  Sync();
}

Vector2 RectTransform::offsetMin() {
  PullTransform();
  return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() {
  PullTransform();
  return anchoredPosition_ + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::set_offsetMin(Vector2 v) {
  // The opposite edge is read first because it must stay put. With anchored x 10, size delta 100
  // and pivot 0.5 the edges are -40 and 60; moving the minimum to -20 gives size delta 80 and
  // anchored x 20, so the maximum is still 60.
  Vector2 mx = offsetMax();
  sizeDelta_ = mx - v;
  anchoredPosition_ = v + Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
  Sync();
}
void RectTransform::set_offsetMax(Vector2 v) {
  Vector2 mn = offsetMin();
  sizeDelta_ = v - mn;
  anchoredPosition_ = mn + Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
  Sync();
}

// Takes off the part the anchors already span: for a width of 300 with anchors 0 and 1 in a parent
// 800 wide, the size delta becomes -500. The anchored position is unchanged, so the edges move
// about the pivot.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect pr = ParentRect();
  PullTransform();
  if (axis == Axis::Horizontal)
    sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * pr.width;
  else
    sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * pr.height;
  Sync();
}

void RectTransform::FillParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {};
  sizeDelta_ = {};
  // Forgets the last write, so that Sync does not take an earlier Transform edit for an offset
  // from the parent's area.
  written_ = false;
  Sync();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.yMax(), 0}),
          t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.y, 0})};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
  Vector3 l = transform().InverseTransformPoint({screen.x, screen.y, 0});
  return {l.x, l.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  // An axis scaled to zero cannot be inverted to find the local point, so a collapsed rectangle
  // contains nothing.
  Vector3 s = transform().lossyScale();
  if (std::fabs(s.x) < 1e-8f || std::fabs(s.y) < 1e-8f) return false;
  return rect().Contains(ScreenToLocal(screen));
}

}  // namespace eng
