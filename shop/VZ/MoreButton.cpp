/*
 * Runs the action of a cross-promotion button, picked by _type when its click message arrives.
 */
#include "shop/VZ/MoreButton.h"

#include "core/GameManager.h"
#include "core/LoadingUi.h"
#include "core/UIManager.h"
#include "shop/VZ/MoreManager.h"

namespace VZ {

void MoreButton::OnClick() {
  switch (_type) {
    case MOREBUTTON_TYPE::GAME:
      MoreManager::openMoregameUrl(packageInfo_);
      break;
    case MOREBUTTON_TYPE::MORE:
      MoreManager::openMoregameDeveloperPage();
      break;
    case MOREBUTTON_TYPE::START:
      LeaveScreen();
      break;
  }
}

bool MoreButton::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != "OnClick") return false;
  OnClick();
  return true;
}

void MoreButton::LeaveScreen() {
  const auto& isLogin = LoadingUi::links().isLogin;
  // isLogin is a link that may be unset; without it the player counts as not signed in.
  if (isLogin && isLogin()) {
    UIManager::Instance()->changeScene("Main");
    return;
  }
  // The loading scene is the one opened, so the sign-in must be named as its target beforehand.
  if (GameManager* gm = GameManager::Instance()) gm->NextSceneName = "Login";
  UIManager::Instance()->changeScene("Loading");
}

}  // namespace VZ
