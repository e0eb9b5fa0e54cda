#pragma once
#include "engine/object/Component.h"
#include "engine/render/Font.h"

// Shows the numbered text `Index` when enabled, in the Korean font for Korean and the base
// font otherwise.
class LanguageText : public eng::Component {
  ENG_COMPONENT(LanguageText)
 public:
  int Index = 1;
  eng::FontPtr baseFont;
  eng::FontPtr korFont;
  void Awake() override;
  void OnEnable() override;
};
