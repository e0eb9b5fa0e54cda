/*
 * A press or release is sent only if Button_Type selects it, and a release also needs the pointer
 * still over the element and no drag in progress.
 */
#include "core/SpUpgrade_Button_Script.h"

void SpUpgrade_Button_Script::OnPointerDown(eng::PointerEventData&) {
  m_isPointEnter = true;
  if (Button_Type == BUTTON_TYPE::DOWN_EVENT)
    if (eng::GameObject* p = Panel_Transform.get()) eng::SendMessage(p, BUTTON_DOWN_METHOD_NAME, Transform_Name);
}

void SpUpgrade_Button_Script::OnPointerUp(eng::PointerEventData& e) {
  if (!m_isPointEnter || e.dragging) return;
  m_isPointEnter = false;
  if (Button_Type == BUTTON_TYPE::UP_EVENT)
    if (eng::GameObject* p = Panel_Transform.get()) eng::SendMessage(p, BUTTON_UP_METHOD_NAME, Transform_Name);
}
