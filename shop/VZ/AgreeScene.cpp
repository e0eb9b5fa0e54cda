#include "shop/VZ/AgreeScene.h"

#include "core/UIManager.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "shop/VZ/FirstRunRoute.h"
#include "shop/VZ/GdprManager.h"

namespace VZ {

void AgreeScene::Start() {
  UIManager::Instance()->registScreen(gameObject()->scene() ? gameObject()->scene()->name() : "AgreeScene", this);
}

bool AgreeScene::backkey() {
  if (!(_agreeUse && _agreeInfo)) QuitDeclined("the terms were not agreed");
  return true;
}

bool AgreeScene::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message == "agreeUse")
    agreeUse();
  else if (message == "agreeInfo")
    agreeInfo();
  else if (message == "ButtonTermsofService_URL")
    ButtonTermsofService_URL();
  else if (message == "ButtonPrivacy_URL")
    ButtonPrivacy_URL();
  else
    return false;
  return true;
}

void AgreeScene::agreeUse() {
  _agreeUse = !_agreeUse;
  if (eng::GameObject* t = _imgAgreeUse.get()) t->SetActive(_agreeUse);
  Restart();
}

void AgreeScene::agreeInfo() {
  _agreeInfo = !_agreeInfo;
  if (eng::GameObject* t = _imgAgreeInfo.get()) t->SetActive(_agreeInfo);
  Restart();
}

void AgreeScene::Restart() {
  if (running_) StopCoroutine(check_);
  running_ = true;
  check_ = StartCoroutine(checkAgree());
}

eng::Routine AgreeScene::checkAgree() {
  for (;;) {
    co_await eng::WaitForSeconds{1};
    if (_agreeUse && _agreeInfo && !done_) {
      done_ = true;
      eng::PlayerPrefs::SetInt("ZKX_AGREE_INFO", 1);
      eng::PlayerPrefs::Save();
      GoAfterAgreement();
    }
  }
}

void AgreeScene::ButtonTermsofService_URL() { eng::Application::OpenURL(GdprManager::pages().termsOfUse); }
void AgreeScene::ButtonPrivacy_URL() { eng::Application::OpenURL(GdprManager::pages().privacy); }

}  // namespace VZ
