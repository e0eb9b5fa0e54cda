#pragma once
#include "core/UIScreen.h"

// The start-up scenes that are not built yet (agreement, consent, cross-promotion) stand in with this:
// it leads on to the sign-in after a moment or on a click.
class SignInStandIn : public UIScreen {
  ENG_COMPONENT(SignInStandIn)

 public:
  float waitSeconds = 1;
  void Start() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

 private:
  void LeadOn();
  float time_ = 0;
  bool done_ = false;
};
