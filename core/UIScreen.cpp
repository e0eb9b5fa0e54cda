/*
 * Closes a screen through the manager's popup or scene stack, and answers the back key by closing
 * too.
 */
#include "core/UIScreen.h"

#include "core/UIManager.h"

void UIScreen::close() {
  UIManager* m = UIManager::Instance();
  if (_isPopup)
    m->closePopup();
  else
    m->closeScene();
}

bool UIScreen::backkey() {
  close();
  return true;
}

void UIScreen::setExtraValue(int) {}

void UIScreen::changeScene(const std::string& sceneName) { UIManager::Instance()->changeScene(sceneName); }
