/*
 * Turns the two answers into actions: ButtonO closes the popup and then calls ButtonGiveUp on the
 * Game, if there is one, while ButtonX just closes it.
 */
#include "battle/popups/GiveupPopup.h"

#include "battle/Game.h"
#include "core/Button_Script.h"

bool GiveupPopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void GiveupPopup::BUTTON_UP_EVENT(const std::string& name) {
  if (name == "ButtonO") {
    close();
    if (Game* g = Game::Instance()) g->ButtonGiveUp();
  } else if (name == "ButtonX") {
    close();
  }
}
