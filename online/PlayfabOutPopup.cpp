/*
 * Shows the text for the out mode stored in GameManager, then ends the game. The timer in Update
 * and the button message both lead to ButtonGameQuit.
 */
#include "online/PlayfabOutPopup.h"

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "online/PlayFabManager.h"
#include "online/PlayfabModule_PingChecker.h"

void PlayfabOutPopup::OnEnable() {
  time = 0;
  int text = PlayfabModule_PingChecker::PopupText(GameManager::Instance()->PlayfabOutType);
  // An unknown mode gives 0, and the label then keeps the text it had.
  if (auto* t = m_Text.get(); t && text > 0 && PlayFabManager::Instance)
    t->set_text(PlayFabManager::Instance->GetLocalization(text));
}

void PlayfabOutPopup::Update() {
  // Repeated every frame, so siblings added later do not stay behind it in the order.
  gameObject()->SetAsLastSibling();
  time += eng::Time::deltaTime();
  if (time > kQuitSeconds) ButtonGameQuit();
}

bool PlayfabOutPopup::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != "ButtonGameQuit") return false;
  ButtonGameQuit();
  return true;
}

void PlayfabOutPopup::ButtonGameQuit() {
  // Update calls this again on each frame past the limit; the flag keeps the save and the quit to
  // one run.
  if (quitting_) return;
  quitting_ = true;
  // The record is saved before the game ends, like every other way out of it.
  PlayerInfo::Instance()->SaveProgress();
  eng::Application::Quit(0);
}
