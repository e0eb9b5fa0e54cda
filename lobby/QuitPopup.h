#pragma once
#include <string>
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"

namespace eng {
class Text;
}

// The lobby's answer to the back key: quit, stay, or look at the other games.
class QuitPopup : public UIScreen {
  ENG_COMPONENT(QuitPopup)

 public:
  eng::Handle<eng::Text> m_Text_Quit;

  void OnEnable() override;
  bool backkey() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);
};
