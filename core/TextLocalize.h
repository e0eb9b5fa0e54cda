#pragma once
#include <string>

#include "engine/object/Component.h"

// Shows the keyed message `_ID` in the device's language when enabled.
class TextLocalize : public eng::Component {
  ENG_COMPONENT(TextLocalize)
 public:
  std::string _ID;
  void OnEnable() override;
};
