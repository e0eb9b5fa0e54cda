/*
 * Tracks whether the pointer is over the element and tells a panel object, by message, which
 * element was used. Entering or pressing sets the flag and leaving clears it, so sliding off
 * before letting go cancels the release.
 */
#pragma once
#include <string>

#include "core/BUTTON_TYPE.h"
#include "engine/ui/EventSystem.h"

// A lean pressable element: it relays its press or release by name and changes no look.
class SpUpgrade_Button_Script : public eng::Component,
                                public eng::IPointerEnterHandler,
                                public eng::IPointerExitHandler,
                                public eng::IPointerDownHandler,
                                public eng::IPointerUpHandler {
  ENG_COMPONENT(SpUpgrade_Button_Script)
 public:
  // The receiver of the messages; when the handle gives null, nothing is sent.
  eng::Handle<eng::GameObject> Panel_Transform;
  // Sent as the message's argument.
  std::string Transform_Name;
  BUTTON_TYPE Button_Type = BUTTON_TYPE::UP_EVENT;
  bool m_isPointEnter = false;
  static constexpr const char* BUTTON_DOWN_METHOD_NAME = "BUTTON_DOWN_EVENT";
  static constexpr const char* BUTTON_UP_METHOD_NAME = "BUTTON_UP_EVENT";

  void OnPointerEnter(eng::PointerEventData&) override { m_isPointEnter = true; }
  void OnPointerExit(eng::PointerEventData&) override { m_isPointEnter = false; }
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
};
