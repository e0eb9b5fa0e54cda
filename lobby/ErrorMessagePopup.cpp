/*
 * Turns a sign-in error kind into a localized text and closes on a click. SetError looks up the
 * text id with TextIdOf, then fetches the words through PlayFabManager.
 */
#include "lobby/ErrorMessagePopup.h"

#include "core/Button_Script.h"
#include "engine/ui/Text.h"
#include "online/PlayFabManager.h"

int ErrorMessagePopup::TextIdOf(ErrorType type) {
  switch (type) {
    case ErrorType::DirtyName:
      return 32;
    case ErrorType::SameName:
      return 30;
    case ErrorType::ShortName:
      return 31;
    case ErrorType::SocialLoginFailed:
      return 12;
    // Three server failures share one text, so the player cannot tell them apart; _type still can.
    case ErrorType::ServerSolcialLoginFailed:
    case ErrorType::ServerGuestLoginFailed:
    case ErrorType::ServerClose:
      return 22;
    case ErrorType::OverlabConnect:
      return 72;
    case ErrorType::BanUser:
      return 13;
    case ErrorType::Internet:
      return 79;
    case ErrorType::StoreVersion:
      return 39;
  }
  return 0;
}

void ErrorMessagePopup::SetError(ErrorType type) {
  int id = TextIdOf(type);
  // An unknown kind leaves the earlier type and text in place.
  if (id == 0) return;
  _type = type;
  if (auto* t = _textErrorMessage.get()) t->set_text(GetLocalize(id));
}

std::string ErrorMessagePopup::GetLocalize(int value) const {
  return PlayFabManager::GetOrCreate()->GetLocalization(value);
}

bool ErrorMessagePopup::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != "ButtonClick" && message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  ButtonClick();
  return true;
}
