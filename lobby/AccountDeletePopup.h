#pragma once
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"

class AccountDelete;

// Asks the backend to delete the account; on success the automatic sign-in is forgotten and the game goes
// back to the sign-in scene.
class AccountDeletePopup : public UIScreen {
  ENG_COMPONENT(AccountDeletePopup)

 public:
  eng::Handle<AccountDelete> _accountDelete;
  bool _isRequest = false;

  void OnEnable() override { _isRequest = false; }
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void ButtonRequest();
  void ButtonClose() { close(); }
};
