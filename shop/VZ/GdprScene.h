#pragma once
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace VZ {

// The consent scene of a phone on a European network: agreeing stores the consent and goes on to the
// sign-in (or the cross-promotion); declining, or the back key, closes the game and asks again next time.
class GdprScene : public UIScreen {
  ENG_COMPONENT(GdprScene)

 public:
  eng::Handle<eng::GameObject> _closeBtn, _loadingPanel, _loadingIndicator;

  void OnEnable() override;
  void Start() override;
  bool backkey() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void setAgree();
  void setDisagree();
  void viewDetail();

 private:
  eng::Routine Waiting();
  bool done_ = false;
};

}  // namespace VZ
