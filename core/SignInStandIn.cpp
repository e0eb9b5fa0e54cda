/*
 * Registers as "Login" and moves to "Main" on whichever comes first, the unscaled timer or a
 * button-up message.
 */
#include "core/SignInStandIn.h"

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"

void SignInStandIn::Start() {
  UIManager::Instance()->registScreen("Login", this);
  eng::PlayerPrefs::SetInt("ZKX_FIRST_OPEN", 1);
}

void SignInStandIn::Update() {
  time_ += eng::Time::unscaledDeltaTime();
  if (time_ > waitSeconds) LeadOn();
}

bool SignInStandIn::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  LeadOn();
  return true;
}

void SignInStandIn::LeadOn() {
  // The timer condition stays true on later frames and a click may follow, so the flag limits this
  // to one scene change.
  if (done_) return;
  done_ = true;
  UIManager::Instance()->changeScene("Main");
}
