#pragma once
#include "core/UIScreen.h"

// The sign-in screen until its own screens are built: it marks the first open, as the sign-in
// screen does when it starts, and leads on to the lobby after a moment or on a click.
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
