#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/UIScreen.h"

// The battle's help pages, paged with back and next; the mid-screen banner steps aside while it is open.
class TutorialPopup : public UIScreen {
  ENG_COMPONENT(TutorialPopup)

 public:
  TutorialPopup() : m_Pages(4) {}

  std::vector<eng::Handle<eng::GameObject>> m_Pages;
  int m_PageIndex = 0;

  void OnEnable() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void changePage(int index);
  void BUTTON_UP_EVENT(const std::string& name);
};
