#pragma once
#include <string>

#include "core/UIScreen.h"

namespace eng {
class Text;
}

// The lobby until its own screens are built: a new player goes straight into the tutorial
// stage; otherwise it offers the next stage, an infinity run and a PvP match.
class LobbyStandIn : public UIScreen {
  ENG_COMPONENT(LobbyStandIn)

 public:
  eng::Handle<eng::Text> mTextInfo;

  void Start() override;
  bool backkey() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);

  static void StartStage(int stage);
  static void StartInfinity();
};
