/*
 * Moves a content rectangle inside a view by dragging, inertia and normalized position. The drag
 * handlers record where the press and the content started and place the content from those, while
 * LateUpdate measures the drag speed and, after release, applies glide, spring or clamp. Both rely
 * on Offset, which gives the correction that would bring the content back into range after a
 * proposed move. Limits are measured in the view's local space, and the result is written to the
 * content's anchored position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace eng {

RectTransform* ScrollRect::View() {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::Of(gameObject());
}

Vector2 ScrollRect::LocalPointer(Vector2 screen) {
  RectTransform* v = View();
  return v ? v->ScreenToLocal(screen) : screen;
}

namespace {
struct Bounds {
  Vector2 mn, mx;
};
// Takes the box around all four corners, so rotated or scaled content is measured by the area it
// covers in the view.
Bounds InView(RectTransform* view, RectTransform* content) {
  auto c = content->GetWorldCorners();
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (auto& p : c) {
    Vector3 l = view->transform().InverseTransformPoint(p);
    b.mn = {std::min(b.mn.x, l.x), std::min(b.mn.y, l.y)};
    b.mx = {std::max(b.mx.x, l.x), std::max(b.mx.y, l.y)};
  }
  return b;
}
// Shorter content rests at the top of a vertical view and at the left of a horizontal one.
float AxisOffset(float vmn, float vmx, float cmn, float cmx, float delta, bool restAtMax) {
  cmn += delta;
  cmx += delta;
  // Returns the move that corrects the position, not the overshoot itself. For a view from 0 to
  // 100 and content from -150 to 50, the upper end is 50 short of the view's, so the result is 50.
  // Content that fits has a single resting place, so any move away from it needs a correction.
  if (cmx - cmn <= vmx - vmn) return restAtMax ? vmx - cmx : vmn - cmn;
  if (cmx < vmx) return vmx - cmx;
  if (cmn > vmn) return vmn - cmn;
  return 0;
}
}  // namespace

// The delta is a move not yet made; zero tests the content where it stands. A missing view or
// content gives no correction.
Vector2 ScrollRect::Offset(Vector2 delta) {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return {};
  Rect vr = v->rect();
  Bounds b = InView(v, c);
  Vector2 off;
  if (horizontal) off.x = AxisOffset(vr.x, vr.xMax(), b.mn.x, b.mx.x, delta.x, false);
  if (vertical) off.y = AxisOffset(vr.y, vr.yMax(), b.mn.y, b.mx.y, delta.y, true);
  return off;
}

// A press stops the glide at once, even if it never becomes a drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  if (!c) return;
  dragging_ = true;
  // From the press, so the content keeps up with the finger over the drag threshold too.
  pointerStart_ = LocalPointer(e.pressPosition);
  contentStart_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  // A drag that began without content never set the flag, so it is ignored even if content appears
  // midway.
  if (!c || !dragging_) return;
  Vector2 d = LocalPointer(e.position) - pointerStart_;
  // The position is worked out from the start of the drag rather than added up event by event, so
  // elastic resistance does not build up and the content returns exactly when the pointer does.
  Vector2 pos = contentStart_ + d;
  if (!horizontal) pos.x = contentStart_.x;
  if (!vertical) pos.y = contentStart_.y;
  Vector2 now = c->anchoredPosition();
  // Offset measures from the content's present place, so it needs the step from there and not the
  // target itself.
  Vector2 off = Offset(pos - now);
  if (movementType == MovementType::Clamped) {
    pos += off;
  } else if (movementType == MovementType::Elastic) {
    RectTransform* v = View();
    Vector2 vs = v ? v->size() : Vector2{1, 1};
    // Past the ends the content follows ever more slowly, as a rubber band.
    auto rubber = [](float o, float size) {
      // The result grows with the overshoot but stays below the view's size: 100 past the end in a
      // view of 500 shows as about 49.5.
      return (1 - 1 / (std::fabs(o) * 0.55f / size + 1)) * size * (o < 0 ? -1.0f : 1.0f);
    };
    // Adding the offset lands exactly on the end, and taking off the damped amount puts the
    // content back past it on the side it was pulled to.
    if (off.x != 0) pos.x = pos.x + off.x - rubber(off.x, vs.x);
    if (off.y != 0) pos.y = pos.y + off.y - rubber(off.y, vs.y);
  }
  c->set_anchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  // Unscaled time keeps scrolling independent of the game's time scale.
  float dt = Time::unscaledDeltaTime();
  Vector2 pos = c->anchoredPosition();
  Vector2 off = Offset({});
  if (!dragging_ && (off.x != 0 || off.y != 0 || velocity.x != 0 || velocity.y != 0)) {
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? pos.x : pos.y;
      float& vel = axis == 0 ? velocity.x : velocity.y;
      float o = axis == 0 ? off.x : off.y;
      // Outside the range the spring replaces inertia, and the velocity is dropped so that the
      // content does not shoot back through the end.
      if (movementType == MovementType::Elastic && o != 0) {
        // Springs back to the end in about `elasticity` seconds.
        float target = p + o;
        // Each frame closes this share of the remaining gap: with dt 0.02 and elasticity 0.1 a gap
        // of 50 shrinks to 40. The cap at 1 prevents overshooting on a long frame, and the last
        // half unit is snapped so that the motion ends.
        float k = elasticity > 0 ? std::min(1.0f, dt / elasticity) : 1.0f;
        p += (target - p) * k;
        if (std::fabs(target - p) < 0.5f) p = target;
        vel = 0;
      } else if (inertia) {
        // The rate is the share of speed left after one second, so the glide does not depend on
        // the frame rate. Below 1 unit per second it stops.
        vel *= std::pow(decelerationRate, dt);
        if (std::fabs(vel) < 1) vel = 0;
        p += vel * dt;
      } else {
        vel = 0;
      }
    }
    if (!horizontal) pos.x = c->anchoredPosition().x;
    if (!vertical) pos.y = c->anchoredPosition().y;
    // The glide may have carried the content past an end, so the offset is taken again for the new
    // position.
    if (movementType == MovementType::Clamped) pos += Offset(pos - c->anchoredPosition());
    c->set_anchoredPosition(pos);
  }
  // The speed is blended over several frames, so one uneven frame does not decide the throw: at dt
  // 0.02 a fifth of the new reading is taken. The dt check prevents a division by zero.
  if (dragging_ && inertia && dt > 0) {
    Vector2 v = (pos - prevPosition_) / dt;
    velocity = velocity + (v - velocity) * std::min(1.0f, dt * 10);
  }
  // Stored on idle frames too, so the first frame of a drag has a recent position to compare with.
  prevPosition_ = c->anchoredPosition();
}

float ScrollRect::verticalNormalizedPosition() {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return 0;
  Bounds b = InView(v, c);
  Rect vr = v->rect();
  // The range is how much taller the content is than the view. With a view of 100 and content of
  // 300 it is 200, and content whose bottom lies 100 below the view's bottom reads 0.5.
  float range = (b.mx.y - b.mn.y) - vr.height;
  if (range <= 0) return b.mn.y > vr.y ? 1.0f : 0.0f;
  return (vr.y - b.mn.y) / range;
}

void ScrollRect::set_verticalNormalizedPosition(float n) {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return;
  Bounds b = InView(v, c);
  Rect vr = v->rect();
  float range = (b.mx.y - b.mn.y) - vr.height;
  // Content that fits has nowhere to scroll, so the call leaves it and its velocity alone.
  if (range <= 0) return;
  float want = vr.y - std::clamp(n, 0.0f, 1.0f) * range;  // content's bottom in the view
  Vector2 p = c->anchoredPosition();
  c->set_anchoredPosition({p.x, p.y + (want - b.mn.y)});
  // A glide left running would carry the content away from the place just set.
  velocity = {};
}

float ScrollRect::horizontalNormalizedPosition() {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return 0;
  Bounds b = InView(v, c);
  Rect vr = v->rect();
  float range = (b.mx.x - b.mn.x) - vr.width;
  if (range <= 0) return 0;
  return (vr.x - b.mn.x) / range;
}

void ScrollRect::set_horizontalNormalizedPosition(float n) {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return;
  Bounds b = InView(v, c);
  Rect vr = v->rect();
  float range = (b.mx.x - b.mn.x) - vr.width;
  if (range <= 0) return;
  // At 0 the content's left edge meets the view's, and at 1 it lies a full range to the left, so
  // the right edges meet.
  float want = vr.x - std::clamp(n, 0.0f, 1.0f) * range;
  Vector2 p = c->anchoredPosition();
  c->set_anchoredPosition({p.x + (want - b.mn.x), p.y});
  velocity = {};
}

}  // namespace eng
