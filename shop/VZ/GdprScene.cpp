/*
 * Takes the consent answer on a scene of its own and, while a country lookup runs, covers it with
 * a loading panel. Waiting follows GdprManager's flags frame by frame; it and setAgree share
 * done_, so only one of them moves on to the next scene.
 */
#include "shop/VZ/GdprScene.h"

#include "core/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "shop/VZ/ConsentMessages.h"
#include "shop/VZ/GdprManager.h"

namespace VZ {

void GdprScene::OnEnable() {
  GdprManager* g = GdprManager::Instance();
  if (g->isNoCountryCode && g->isGdprIpChecking) {
    if (eng::GameObject* p = _loadingPanel.get()) p->SetActive(true);
    StartCoroutine(Waiting());
  }
}

void GdprScene::Start() {
  UIManager::Instance()->registScreen(gameObject()->scene() ? gameObject()->scene()->name() : "GdprScene", this);
}

eng::Routine GdprScene::Waiting() {
  for (;;) {
    co_await eng::WaitForEndOfFrame{};
    GdprManager* g = GdprManager::Instance();
    // With a country known there is nothing left to wait for, and the loop only idles.
    if (!g->isNoCountryCode) continue;
    if (g->isGdprIpChecking) {
      // Scaling by the frame time keeps the turn even: half a second adds -90 whatever the frame
      // rate.
      if (eng::GameObject* s = _loadingIndicator.get())
        s->transform().localRotation += eng::Time::deltaTime() * -180.0f;
    } else if (g->isGdprPopOn) {
      if (eng::GameObject* p = _loadingPanel.get()) p->SetActive(false);
    } else if (!done_) {
      // The lookup ended without making consent due, so the question is skipped.
      done_ = true;
      GoAfterAnswer("Login");
    }
  }
}

bool GdprScene::backkey() {
  QuitDeclined("consent was not given");
  return true;
}

bool GdprScene::OnMessage(std::string_view message, const eng::MessageArg&) {
  return TakeConsentMessage(*this, message);
}

void GdprScene::setAgree() {
  if (done_) return;
  done_ = true;
  GdprManager::Instance()->setAgree();
  GoAfterAnswer("Login");
}

void GdprScene::setDisagree() { QuitDeclined("consent was declined"); }

void GdprScene::viewDetail() { GdprManager::Instance()->goDetailView(); }

}  // namespace VZ
