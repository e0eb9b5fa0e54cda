#pragma once
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"

namespace eng {
class Text;
}

// Shown when the watchdog forces the player out: the reason, then the game saves and ends itself after 5 s
// (or at once on its button).
class PlayfabOutPopup : public UIScreen {
  ENG_COMPONENT(PlayfabOutPopup)

 public:
  static constexpr float kQuitSeconds = 5;

  eng::Handle<eng::Text> m_Text;
  float time = 0;

  void OnEnable() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void ButtonGameQuit();

 private:
  bool quitting_ = false;
};
