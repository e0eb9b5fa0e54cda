/*
 * Shows the consent notice in two pages and passes the answers to GdprManager. Agreeing stores
 * consent and leaves by GoAfterAnswer; withdrawing stores the refusal and quits.
 */
#include "shop/VZ/GdprPopup.h"

#include "engine/object/GameObject.h"
#include "shop/VZ/ConsentMessages.h"
#include "shop/VZ/GdprManager.h"

namespace VZ {

void GdprPopup::OnEnable() {
  // Each opening starts at the first page, even when the popup was last left on the second.
  if (eng::GameObject* p = _firstPage.get()) p->SetActive(true);
  if (eng::GameObject* p = _secondPage.get()) p->SetActive(false);
}

bool GdprPopup::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != "viewSeconePage") return TakeConsentMessage(*this, message);
  viewSeconePage();
  return true;
}

void GdprPopup::setAgree() {
  GdprManager::Instance()->setAgree();
  GoAfterAnswer("Main");
}

void GdprPopup::setDisagree() {
  GdprManager::Instance()->setDisAgree();
  QuitDeclined("consent was withdrawn");
}

void GdprPopup::viewDetail() { GdprManager::Instance()->goDetailView(); }

void GdprPopup::viewSeconePage() {
  if (eng::GameObject* p = _firstPage.get()) p->SetActive(false);
  if (eng::GameObject* p = _secondPage.get()) p->SetActive(true);
}

}  // namespace VZ
