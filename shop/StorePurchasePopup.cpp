/*
 * Asks the player to confirm a store purchase and hands the outcome back through a callback. Ask
 * parks the product and callback in a static slot, because the popup instance is made by the UI
 * manager and cannot be given them directly. OnEnable moves them into the popup, and buttons, back
 * key and destruction all end in Answer.
 */
#include "shop/StorePurchasePopup.h"

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "shop/RubyPack.h"

namespace {
struct Question {
  std::string product;
  StorePurchasePopup::Choose choose;
};
// One slot only, for the time between Ask and the popup's OnEnable.
Question& Waiting() {
  static Question q;
  return q;
}
}  // namespace

void StorePurchasePopup::Ask(const std::string& product, Choose choose) {
  UIManager* ui = UIManager::Instance();
  if (!ui) {
    eng::Log::Warning("Store : no screen to ask on; the purchase of {0} is cancelled", product);
    if (choose) choose(eng::Store::Outcome::Cancel);
    return;
  }
  // A question still open is answered first: the store asks one at a time.
  if (auto& old = Waiting().choose) {
    // Emptied before the call, so a callback that asks again finds no old question here.
    auto c = std::move(old);
    old = nullptr;
    c(eng::Store::Outcome::Cancel);
  }
  // Must be stored before showPopup, since OnEnable reads it.
  Waiting() = {product, std::move(choose)};
  ui->showPopup("StorePurchasePopup", 0, false);
}

void StorePurchasePopup::OnEnable() {
  // With nothing parked, a repeated enable keeps the current product and callback and only
  // refreshes the texts.
  if (Waiting().choose) {
    product_ = Waiting().product;
    choose_ = std::move(Waiting().choose);
    Waiting().choose = nullptr;
  }
  // The player reads the pack's name; a product the game does not name shows its store id.
  std::string name = RubyPack::NameOf(product_);
  if (auto* t = m_TextProduct.get()) t->set_text(name.empty() ? product_ : name);
  std::string price;
  if (GameManager* gm = GameManager::Instance()) {
    auto it = gm->dicInappPrice.find(product_);
    if (it != gm->dicInappPrice.end()) price = it->second;
  }
  if (auto* t = m_TextPrice.get()) t->set_text(price);
}

// Does nothing if a button or the back key has already answered.
void StorePurchasePopup::OnDestroy() { Answer(eng::Store::Outcome::Cancel); }

bool StorePurchasePopup::backkey() {
  Answer(eng::Store::Outcome::Cancel);
  close();
  return true;
}

bool StorePurchasePopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  // The button message counts as handled even when it carries no name.
  return true;
}

void StorePurchasePopup::BUTTON_UP_EVENT(const std::string& name) {
  if (name == "ButtonConfirm")
    Answer(eng::Store::Outcome::Confirm);
  else if (name == "ButtonCancel")
    Answer(eng::Store::Outcome::Cancel);
  else if (name == "ButtonFail")
    Answer(eng::Store::Outcome::Fail);
  else
    return;
  close();
}

void StorePurchasePopup::Answer(eng::Store::Outcome outcome) {
  if (!choose_) return;
  // The callback is detached before it runs, so the OnDestroy that follows close(), or a nested
  // call, cannot answer a second time.
  auto c = std::move(choose_);
  choose_ = nullptr;
  c(outcome);
}
