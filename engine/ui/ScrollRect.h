#pragma once
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// A scroll view: the content moves inside the viewport by drags, glides on with inertia and
// springs back (elastic) or stops (clamped) at its ends.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  ENG_COMPONENT(ScrollRect)
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // empty: this object's own rectangle
  bool horizontal = false, vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Vector2 velocity;

  // 0 at the bottom (left), 1 at the top (right), as a fraction of the scrollable range.
  float verticalNormalizedPosition();
  void set_verticalNormalizedPosition(float v);
  float horizontalNormalizedPosition();
  void set_horizontalNormalizedPosition(float v);
  void StopMovement() { velocity = {}; }
  bool dragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  RectTransform* View();
  // How far the content is past its allowed range, in the viewport's units.
  Vector2 Offset(Vector2 delta);
  Vector2 LocalPointer(Vector2 screen);
  bool dragging_ = false;
  Vector2 pointerStart_, contentStart_, prevPosition_;
};

}  // namespace eng
