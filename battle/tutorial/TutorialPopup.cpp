/*
 * Shows one help page at a time, starting again at the first whenever the popup is enabled. Button
 * messages come in through OnMessage, and the button's name picks the page change or the close.
 */
#include "battle/tutorial/TutorialPopup.h"

#include <algorithm>

#include "battle/BattleAds.h"
#include "core/Button_Script.h"
#include "engine/object/GameObject.h"

void TutorialPopup::OnEnable() {
  BattleAds::HideBanner();
  changePage(0);
}

bool TutorialPopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void TutorialPopup::changePage(int index) {
  m_PageIndex = index;
  for (size_t i = 0; i < m_Pages.size(); ++i)
    if (eng::GameObject* p = m_Pages[i].get()) p->SetActive(static_cast<int>(i) == index);
}

void TutorialPopup::BUTTON_UP_EVENT(const std::string& name) {
  // With no pages this is 0 instead of -1; with four, Next on page 3 stays at 3.
  int last = std::max(0, static_cast<int>(m_Pages.size()) - 1);
  if (name == "Button_Back") {
    changePage(std::max(m_PageIndex - 1, 0));
  } else if (name == "Button_Next") {
    changePage(std::min(m_PageIndex + 1, last));
  } else if (name == "Button_Close") {
    BattleAds::ShowBanner();
    close();
  }
}
