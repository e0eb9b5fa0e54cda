#pragma once
#include <string>

#include "engine/object/Component.h"

// The base of every screen and popup. `_isPopup` (from the layout) decides which of the
// manager's stacks close() acts on.
class UIScreen : public eng::Component {
  ENG_COMPONENT(UIScreen)
 public:
  bool _isPopup = false;

  virtual void close();
  // Consumes the back key by closing; screens that answer it otherwise override this, and
  // returning false lets the key fall through to the top screen.
  virtual bool backkey();
  virtual void setExtraValue(int extraValue);
  void changeScene(const std::string& sceneName);
};
