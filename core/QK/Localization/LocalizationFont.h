#pragma once
#include "engine/object/Component.h"

namespace QK::Localization {

// Puts the language's font on the text of its object when enabled (pass fonts stay).
class LocalizationFont : public eng::Component {
  ENG_COMPONENT(LocalizationFont)
 public:
  void OnEnable() override;
};

}  // namespace QK::Localization
