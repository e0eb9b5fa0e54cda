/*
 * Turns the tick and link messages of the agreement screen into flags, pictures and opened pages.
 * Each tick flips its flag and restarts a polling coroutine, which stores the agreement once it
 * finds both flags set.
 */
#include "shop/VZ/AgreeScene.h"

#include "core/UIManager.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "shop/VZ/ConsentMessages.h"
#include "shop/VZ/GdprManager.h"

namespace VZ {

void AgreeScene::Start() {
  UIManager::Instance()->registScreen(gameObject()->scene() ? gameObject()->scene()->name() : "AgreeScene", this);
}

bool AgreeScene::backkey() { return AgreeBackKey(*this); }

bool AgreeScene::OnMessage(std::string_view message, const eng::MessageArg&) {
  return TakeAgreeMessage(*this, message);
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
  // Stopping the old poll first starts the one-second wait afresh at each tick and keeps a single
  // loop alive.
  if (running_) StopCoroutine(check_);
  running_ = true;
  check_ = StartCoroutine(checkAgree());
}

eng::Routine AgreeScene::checkAgree() {
  for (;;) {
    co_await eng::WaitForSeconds{1};
    if (_agreeUse && _agreeInfo && !done_) {
      // The loop goes on after storing, so done_ limits StoreAgreement to one call.
      done_ = true;
      StoreAgreement();
    }
  }
}

void AgreeScene::ButtonTermsofService_URL() { eng::Application::OpenURL(GdprManager::pages().termsOfUse); }
void AgreeScene::ButtonPrivacy_URL() { eng::Application::OpenURL(GdprManager::pages().privacy); }

}  // namespace VZ
