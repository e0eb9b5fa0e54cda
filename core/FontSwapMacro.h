#pragma once
#include "engine/object/Component.h"

// A marker placed in layouts; it does nothing.
class FontSwapMacro : public eng::Component {
  ENG_COMPONENT(FontSwapMacro)
};
