#pragma once
#include "core/UIScreen.h"
#include "engine/object/Handle.h"

namespace eng {
class Text;
}

// A popup of three texts with no behaviour of its own.
class NotificationPopup : public UIScreen {
  ENG_COMPONENT(NotificationPopup)

 public:
  eng::Handle<eng::Text> _textTitle;
  eng::Handle<eng::Text> _textContent;
  eng::Handle<eng::Text> _textValue;
};
