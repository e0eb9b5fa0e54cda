/*
 * A timer in Update and a button message both end in LeadOn, which starts the scene change a
 * single time.
 */
#include "lobby/SignInStandIn.h"

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

void SignInStandIn::Start() {
  UIManager::Instance()->registScreen(gameObject()->scene() ? gameObject()->scene()->name() : "Screen", this);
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
  if (done_) return;
  // Update calls LeadOn on each frame past waitSeconds, so this flag keeps changeScene to one
  // call.
  done_ = true;
  // The start-up scenes lead on through the loader to the scene the start-up chose (the sign-in).
  GameManager* gm = GameManager::Instance();
  // A scene name that is already set is kept; "Login" only fills an empty one.
  if (gm && gm->NextSceneName.empty()) gm->NextSceneName = "Login";
  UIManager::Instance()->changeScene("Loading");
}
