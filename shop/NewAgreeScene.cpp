/*
 * Keeps two ticks and derives the rest from them: each toggle flips one flag and calls Refresh,
 * which redraws the tick images and the start button. The back key and messages other than the
 * start press go to VZ helpers that receive this screen.
 */
#include "shop/NewAgreeScene.h"

#include "core/UIManager.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "shop/VZ/ConsentMessages.h"
#include "shop/VZ/GdprManager.h"

void NewAgreeScene::Awake() {
  // Cleared before Refresh, so the scene opens with both ticks off and the button faded.
  _agreeUse = _agreeInfo = false;
  Refresh();
}

void NewAgreeScene::Start() {
  // Without a scene, the screen is registered under a fixed name.
  UIManager::Instance()->registScreen(gameObject()->scene() ? gameObject()->scene()->name() : "AgreeScene", this);
}

void NewAgreeScene::Refresh() {
  if (eng::GameObject* t = _imgAgreeUse.get()) t->SetActive(_agreeUse);
  if (eng::GameObject* t = _imgAgreeInfo.get()) t->SetActive(_agreeInfo);
  if (eng::Button* b = _btnStart.get()) {
    b->interactable = _agreeUse && _agreeInfo;
    // A start button that cannot be pressed yet is drawn faded.
    if (auto* img = b->GetComponent<eng::Image>()) img->color.a = b->interactable ? 1.0f : 0.45f;
  }
}

bool NewAgreeScene::backkey() { return VZ::AgreeBackKey(*this); }

bool NewAgreeScene::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != "ButtonStart") return VZ::TakeAgreeMessage(*this, message);
  ButtonStart();
  return true;
}

void NewAgreeScene::agreeUse() {
  _agreeUse = !_agreeUse;
  Refresh();
}

void NewAgreeScene::agreeInfo() {
  _agreeInfo = !_agreeInfo;
  Refresh();
}

void NewAgreeScene::ButtonStart() {
  // The button's own switch already refuses a press; a press sent by name is held to the same rule.
  if (!(_agreeUse && _agreeInfo) || done_) return;
  // Set before the call, so a second press cannot store the agreement again.
  done_ = true;
  VZ::StoreAgreement();
}

void NewAgreeScene::ButtonTermsofService_URL() { eng::Application::OpenURL(VZ::GdprManager::pages().termsOfUse); }
void NewAgreeScene::ButtonPrivacy_URL() { eng::Application::OpenURL(VZ::GdprManager::pages().privacy); }
