#pragma once
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"

namespace VZ {

// The consent popup of the options menu: the notice with agree and withdraw, and a second page that
// asks once more before a withdrawal closes the game.
class GdprPopup : public UIScreen {
  ENG_COMPONENT(GdprPopup)

 public:
  eng::Handle<eng::GameObject> _firstPage, _secondPage;

  void OnEnable() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void setAgree();
  void setDisagree();
  void viewDetail();
  void viewSeconePage();
};

}  // namespace VZ
