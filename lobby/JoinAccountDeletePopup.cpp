/*
 * Routes the popup's two buttons and sends the request to cancel an account deletion.
 */
#include "lobby/JoinAccountDeletePopup.h"

#include "online/AccountDelete.h"

bool JoinAccountDeletePopup::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message == "ButtonCancelDelete")
    ButtonCancelDelete();
  else if (message == "ButtonClose")
    ButtonClose();
  else
    return false;
  return true;
}

void JoinAccountDeletePopup::ButtonCancelDelete() {
  AccountDelete* deleter = _accountDelete.get();
  // Falls back from the linked component to one on this object, then adds one, so deleter is set
  // before the call.
  if (!deleter) deleter = GetComponent<AccountDelete>();
  if (!deleter) deleter = gameObject()->AddComponent<AccountDelete>();
  deleter->RequestCancelDeleteAccount([] {}, [] {});
}
