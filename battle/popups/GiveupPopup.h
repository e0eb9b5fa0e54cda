/*
 * Declares the popup whose button messages pass from OnMessage to BUTTON_UP_EVENT as plain names.
 */
#pragma once
#include <string>
#include <string_view>

#include "core/UIScreen.h"

// The PvP give-up question.
class GiveupPopup : public UIScreen {
  ENG_COMPONENT(GiveupPopup)

 public:
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);
};
