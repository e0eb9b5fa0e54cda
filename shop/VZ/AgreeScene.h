#pragma once
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace VZ {

// The agreement scene's polled controller: two ticks (terms of use, personal information); about a
// second after both are ticked the agreement is stored and the game goes on. Until then the back key
// closes the game.
class AgreeScene : public UIScreen {
  ENG_COMPONENT(AgreeScene)

 public:
  bool _agreeUse = false;
  bool _agreeInfo = false;
  eng::Handle<eng::GameObject> _imgAgreeUse, _imgAgreeInfo;

  void Start() override;
  bool backkey() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void agreeUse();
  void agreeInfo();
  void ButtonTermsofService_URL();
  void ButtonPrivacy_URL();

 private:
  void Restart();
  eng::Routine checkAgree();
  eng::RoutineId check_{};
  bool running_ = false;
  bool done_ = false;
};

}  // namespace VZ
