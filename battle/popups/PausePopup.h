#pragma once
#include <string>
#include <string_view>

#include "core/UIScreen.h"

// The battle's pause: the battle stands still while it is open; it leads back, to the lobby or
// to a retry, and switches the music and the sound effects.
class PausePopup : public UIScreen {
  ENG_COMPONENT(PausePopup)

 public:
  float rememberedTimeScale = 1;
  bool isFullyOpen = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool backkey() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);

 private:
  float openTime_ = 0;
};
