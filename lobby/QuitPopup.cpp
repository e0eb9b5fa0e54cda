/*
 * Shows the quit prompt and carries out the button pressed on it. The back key acts like
 * "ButtonClose" and just closes the popup.
 */
#include "lobby/QuitPopup.h"

#include "core/Button_Script.h"
#include "core/UIManager.h"
#include "core/XmlLocalization.h"
#include "engine/app/Engine.h"
#include "engine/ui/Text.h"
#include "shop/VZ/MoreManager.h"

void QuitPopup::OnEnable() {
  if (auto* t = m_Text_Quit.get()) t->set_text(XmlLocalization::GetValues(35));
}

bool QuitPopup::backkey() {
  close();
  return true;
}

bool QuitPopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void QuitPopup::BUTTON_UP_EVENT(const std::string& name) {
  if (name == "ButtonOk") {
    eng::Application::Quit(0);
  } else if (name == "ButtonClose") {
    close();
  } else if (name == "ButtonMore") {
    auto* more = VZ::MoreManager::Instance();
    // "ButtonMore" closes the popup in either case. The answer is taken before that and only
    // decides whether the scene changes as well.
    bool ok = more && more->isMoreViewOk();
    close();
    if (ok) UIManager::Instance()->changeScene("MoreScene");
  }
}
