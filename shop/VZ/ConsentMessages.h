#pragma once
#include <string_view>

#include "shop/VZ/FirstRunRoute.h"

namespace VZ {

// The first-run controls send their actions by name; each gate has two controllers that take the same names.

// The agreement scene's ticks and links; false for any other message.
template <class Screen>
bool TakeAgreeMessage(Screen& s, std::string_view message) {
  if (message == "agreeUse")
    s.agreeUse();
  else if (message == "agreeInfo")
    s.agreeInfo();
  else if (message == "ButtonTermsofService_URL")
    s.ButtonTermsofService_URL();
  else if (message == "ButtonPrivacy_URL")
    s.ButtonPrivacy_URL();
  else
    return false;
  return true;
}

// The back key of the agreement scene closes the game until both ticks are set.
template <class Screen>
bool AgreeBackKey(const Screen& s) {
  if (!(s._agreeUse && s._agreeInfo)) QuitDeclined("the terms were not agreed");
  return true;
}

// The consent answers of the consent scene and of the options menu's consent popup; false for any other message.
template <class Screen>
bool TakeConsentMessage(Screen& s, std::string_view message) {
  if (message == "setAgree")
    s.setAgree();
  else if (message == "setDisagree")
    s.setDisagree();
  else if (message == "viewDetail")
    s.viewDetail();
  else
    return false;
  return true;
}

}  // namespace VZ
