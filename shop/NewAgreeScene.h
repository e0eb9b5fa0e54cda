#pragma once
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"

namespace eng {
class Button;
}

// The agreement scene's start-button controller: the start button answers only while both ticks (terms
// of use, personal information) are set; pressing it stores the agreement and goes on. Until both are
// ticked the back key closes the game.
class NewAgreeScene : public UIScreen {
  ENG_COMPONENT(NewAgreeScene)

 public:
  bool _agreeUse = false;
  bool _agreeInfo = false;
  eng::Handle<eng::GameObject> _imgAgreeUse, _imgAgreeInfo;
  eng::Handle<eng::Button> _btnStart;

  void Awake() override;
  void Start() override;
  bool backkey() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void agreeUse();
  void agreeInfo();
  void ButtonStart();
  void ButtonTermsofService_URL();
  void ButtonPrivacy_URL();

 private:
  void Refresh();
  bool done_ = false;
};
