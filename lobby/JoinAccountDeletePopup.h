#pragma once
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"

class AccountDelete;

// Cancels a pending account deletion; it shows no outcome of its own.
class JoinAccountDeletePopup : public UIScreen {
  ENG_COMPONENT(JoinAccountDeletePopup)

 public:
  eng::Handle<AccountDelete> _accountDelete;
  bool _isRequest = false;

  void OnEnable() override { _isRequest = false; }
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void ButtonCancelDelete();
  void ButtonClose() {
    if (!_isRequest) close();
  }
};
