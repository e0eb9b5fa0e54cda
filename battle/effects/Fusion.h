#pragma once
#include "battle/effects/AnimationFlash.h"

// The merge flash: a second picture shows at the start and goes at frame 9.
class Fusion : public AnimationFlash {
  ENG_COMPONENT(Fusion)

 public:
  eng::Handle<eng::GameObject> subImg;

  void Play() override;
  void Stop() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
};
