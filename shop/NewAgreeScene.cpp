#include "shop/NewAgreeScene.h"

#include "core/UIManager.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "shop/VZ/FirstRunRoute.h"
#include "shop/VZ/GdprManager.h"

void NewAgreeScene::Awake() {
  _agreeUse = _agreeInfo = false;
  Refresh();
}

void NewAgreeScene::Start() {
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

bool NewAgreeScene::backkey() {
  if (!(_agreeUse && _agreeInfo)) VZ::QuitDeclined("the terms were not agreed");
  return true;
}

bool NewAgreeScene::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message == "agreeUse")
    agreeUse();
  else if (message == "agreeInfo")
    agreeInfo();
  else if (message == "ButtonStart")
    ButtonStart();
  else if (message == "ButtonTermsofService_URL")
    ButtonTermsofService_URL();
  else if (message == "ButtonPrivacy_URL")
    ButtonPrivacy_URL();
  else
    return false;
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
  done_ = true;
  eng::PlayerPrefs::SetInt("ZKX_AGREE_INFO", 1);
  eng::PlayerPrefs::Save();
  VZ::GoAfterAgreement();
}

void NewAgreeScene::ButtonTermsofService_URL() { eng::Application::OpenURL(VZ::GdprManager::pages().termsOfUse); }
void NewAgreeScene::ButtonPrivacy_URL() { eng::Application::OpenURL(VZ::GdprManager::pages().privacy); }
