/*
 * Sends an account deletion request, one at a time, and moves to the login scene when it succeeds.
 */
#include "lobby/AccountDeletePopup.h"

#include "core/UIManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "online/AccountDelete.h"

bool AccountDeletePopup::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message == "ButtonRequest")
    ButtonRequest();
  else if (message == "ButtonClose")
    ButtonClose();
  else
    return false;
  return true;
}

void AccountDeletePopup::ButtonRequest() {
  if (_isRequest) return;
  AccountDelete* deleter = _accountDelete.get();
  if (!deleter) deleter = GetComponent<AccountDelete>();
  // The added component is not stored in the handle; the next request finds it through
  // GetComponent.
  if (!deleter) deleter = gameObject()->AddComponent<AccountDelete>();
  _isRequest = true;
  // The answer may come after the popup is gone, so the callbacks check a handle.
  eng::Handle<AccountDeletePopup> self(this);
  deleter->RequestDeleteAccount(
      [self] {
        if (auto* me = self.get()) me->_isRequest = false;
        // The scene change follows the answer even when the popup was closed meanwhile.
        eng::PlayerPrefs::SetInt("QK_First_Login", 0);
        UIManager::Instance()->changeScene("Login");
      },
      [self] {
        if (auto* me = self.get()) me->_isRequest = false;
      });
}
