#pragma once
#include <array>

#include "engine/object/Component.h"

namespace eng {

// A rectangle in its parent's space: a size and a pivot, placed by anchors and offsets. It
// drives its object's Transform (the pivot's local position), and follows edits made to the
// Transform directly, so code that moves a UI object either way stays consistent.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // min corner relative to the pivot
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Component {
  ENG_COMPONENT(RectTransform)
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition();
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_anchorMin(Vector2 v);
  void set_anchorMax(Vector2 v);
  void set_pivot(Vector2 v);
  void set_anchoredPosition(Vector2 v);
  void set_sizeDelta(Vector2 v);
  // The edges' distances from their anchors.
  Vector2 offsetMin();
  Vector2 offsetMax();
  void set_offsetMin(Vector2 v);
  void set_offsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Stretches over the whole parent.
  void FillParent();

  // The rectangle in its own local space (relative to the pivot).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // World corners: bottom left, top left, top right, bottom right (screen pixels, y up).
  std::array<Vector3, 4> GetWorldCorners() const;
  // Whether a screen point (pixels, origin bottom left) lies inside the rectangle.
  bool ContainsScreenPoint(Vector2 screen) const;
  // A screen point in this rectangle's local space (relative to the pivot).
  Vector2 ScreenToLocal(Vector2 screen) const;

  // Writes the pivot's place into the Transform, taking over any direct Transform edit first.
  void Sync();
  // Takes over a direct edit of the Transform's local position into the anchored position.
  void PullTransform();
  static RectTransform* Of(GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }
  static RectTransform* Ensure(GameObject* go);

  void Awake() override { Sync(); }

 private:
  Rect ParentRect() const;
  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{}, sizeDelta_{100, 100};
  Vector2 lastWritten_{};
  bool written_ = false;
};

}  // namespace eng
