/*
 * Sizes root canvases to the screen and lists the enabled ones in a stable order. Awake numbers
 * each canvas and fits it; enabling and disabling maintain a shared list of raw pointers, which
 * All filters and sorts into a fresh vector.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {
std::vector<Canvas*>& Live() {
  static std::vector<Canvas*> v;
  return v;
}
uint64_t nextOrder = 1;
}  // namespace

// For a 1000x1000 reference on a 2000x500 screen the ratios are 2 and 0.5: Expand gives 0.5,
// Shrink gives 2, and an even match gives 1, where a plain average would give 1.25.
float CanvasScaler::ScaleFor(Vector2 screen) const {
  float sx = screen.x / std::max(1.0f, referenceResolution.x);
  float sy = screen.y / std::max(1.0f, referenceResolution.y);
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    default: {
      // Blending in log space keeps the result the same whichever side is taken as the base.
      float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      return std::exp2(std::log2(sx) * (1 - m) + std::log2(sy) * m);
    }
  }
}

void Canvas::Awake() {
  UiSystem::EnsureInstalled();
  RectTransform::Ensure(gameObject());
  order_ = nextOrder++;
  FitToScreen();
}

void Canvas::OnEnable() {
  auto& v = Live();
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void Canvas::OnDisable() { std::erase(Live(), this); }
void Canvas::OnDestroy() { std::erase(Live(), this); }

void Canvas::FitToScreen() {
  // Only a root canvas covers the screen; a nested one only changes the drawing order.
  GameObject* p = gameObject()->parent();
  // Searching from the parent keeps the canvas from finding itself.
  if (p && p->GetComponentInParent<Canvas>()) return;
  Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  auto* scaler = GetComponent<CanvasScaler>();
  scaleFactor_ = scaler ? scaler->ScaleFor(screen) : 1.0f;
  // A screen of zero size gives 0 or NaN here, and the scale is a divisor below.
  if (scaleFactor_ <= 0 || !std::isfinite(scaleFactor_)) scaleFactor_ = 1;
  RectTransform* rt = RectTransform::Ensure(gameObject());
  rt->set_anchorMin({0.5f, 0.5f});
  rt->set_anchorMax({0.5f, 0.5f});
  rt->set_pivot({0.5f, 0.5f});
  // At scale 2 a 1600x900 screen becomes an 800x450 rectangle, which localScale enlarges to cover
  // the screen again.
  rt->set_sizeDelta(screen / scaleFactor_);
  transform().localRotation = 0;
  transform().localScale = {scaleFactor_, scaleFactor_, 1};
  transform().localPosition = {screen.x * 0.5f, screen.y * 0.5f, 0};
  // The root's place is the screen's centre: take it as the rectangle's own.
  rt->set_anchoredPosition({screen.x * 0.5f, screen.y * 0.5f});
}

std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> out;
  for (Canvas* c : Live())
    if (c->isActiveAndEnabled()) {
      GameObject* p = c->gameObject()->parent();
      if (!p || !p->GetComponentInParent<Canvas>()) out.push_back(c);
    }
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // Equal sortingOrder falls back to the order in which the canvases awoke, so re-enabling one
    // does not move it.
    return a->order_ < b->order_;
  });
  return out;
}

}  // namespace eng
