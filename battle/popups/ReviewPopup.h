#pragma once
#include <string>
#include <string_view>

#include "core/UIScreen.h"

// The review request after stages 5 and 10: the game stands still while it is open; either
// button leads on to the stage result.
class ReviewPopup : public UIScreen {
  ENG_COMPONENT(ReviewPopup)

 public:
  void OnEnable() override;
  void OnDisable() override;
  bool backkey() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);

 private:
  void LeadOn();
};
