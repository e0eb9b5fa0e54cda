#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"
#include "engine/platform/Store.h"

namespace eng {
class Text;
}

// The store's own question before a purchase, in the window: the product and its price, with buy, cancel
// and (the store stand-in's test button) fail. The store hears exactly one answer; the back key or a popup
// closed any other way is a cancel.
class StorePurchasePopup : public UIScreen {
  ENG_COMPONENT(StorePurchasePopup)

 public:
  using Choose = std::function<void(eng::Store::Outcome)>;
  eng::Handle<eng::Text> m_TextProduct;
  eng::Handle<eng::Text> m_TextPrice;

  // What the store asks the player: opens the popup for this product.
  static void Ask(const std::string& product, Choose choose);

  void OnEnable() override;
  void OnDestroy() override;
  bool backkey() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);

 private:
  void Answer(eng::Store::Outcome outcome);
  std::string product_;
  Choose choose_;
};
