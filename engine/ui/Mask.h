#pragma once
#include "engine/object/Component.h"

namespace eng {

// Clips its subtree (drawing and the pointer) to its own rectangle. With showMaskGraphic off
// the object's own graphic is not drawn, only used as the clip.
class Mask : public Component {
  ENG_COMPONENT(Mask)
 public:
  bool showMaskGraphic = true;
};

// The same clip without a graphic of its own.
class RectMask2D : public Component {
  ENG_COMPONENT(RectMask2D)
};

}  // namespace eng
