#pragma once
#include "engine/ui/Graphic.h"

namespace eng {

// A picture in a rectangle: stretched, nine-sliced by the sprite's borders, or partly filled.
// Without a sprite it is a plain rectangle of its colour.
class Image : public Graphic {
  ENG_COMPONENT(Image)
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where a fill starts: for horizontal fills 0 is the left, 1 the right; for vertical 0 the
  // bottom, 1 the top; for radial fills 0 bottom, 1 right, 2 top, 3 left.
  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  bool fillCenter = true;

  void set_sprite(SpritePtr s) { sprite = std::move(s); }
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();
  void Draw(UiDraw& d) override;
  Vector2 PreferredSize() override { return sprite ? sprite->size() : Vector2{}; }
};

}  // namespace eng
