/*
 * Turns pointer events on one element into a pressed or idle look and a message to its panel.
 * Enter and exit keep m_isPointEnter, down and up pass through ButtonAction for the look, and
 * ButtonClick sends the message on one of the two, as Button_Type says. Awake must run before the
 * first press, since it measures the two scales that ButtonAction sets. While isDisable is set,
 * presses change nothing and send nothing.
 */
#include "core/Button_Script.h"

#include "engine/ui/Image.h"

void Button_Script::Awake() {
  Transform_Name = gameObject()->name();
  eng::Vector3 s = transform().localScale;
  // Both scales come from the object's own size, so a scale of 1 with a change of 0.05 shrinks to
  // 0.95.
  m_orijinScale = {s.x, s.y};
  m_downScale = {s.x - m_changeScale, s.y - m_changeScale};
}

void Button_Script::OnPointerEnter(eng::PointerEventData&) { m_isPointEnter = true; }

void Button_Script::OnPointerExit(eng::PointerEventData&) {
  m_isPointEnter = false;
  // Sliding off ends the pressed look; with m_isPointEnter now false, a later release outside
  // sends no message.
  ButtonAction(false);
}

void Button_Script::OnPointerDown(eng::PointerEventData&) {
  if (isDisable) return;
  ButtonAction(true);
  if (Button_Type == BUTTON_TYPE::DOWN_EVENT) ButtonClick();
}

void Button_Script::OnPointerUp(eng::PointerEventData& e) {
  if (isDisable || !m_isPointEnter || e.dragging) return;
  ButtonAction(false);
  if (Button_Type == BUTTON_TYPE::UP_EVENT) ButtonClick();
}

void Button_Script::ButtonClick() {
  // The handle gives null when there is no panel object, and the click is then dropped.
  if (eng::GameObject* p = Panel_Transform.get()) eng::SendMessage(p, BUTTON_UP_METHOD_NAME, Transform_Name);
}

void Button_Script::ShowSprite(const eng::SpritePtr& s) {
  if (auto* img = GetComponent<eng::Image>()) img->sprite = s;
}

void Button_Script::ButtonAction(bool pointerIn) {
  if (isDisable) return;
  if (isButtonAction) {
    eng::Vector2 s = pointerIn ? m_downScale : m_orijinScale;
    // Only x and y shrink; z is kept as it is.
    transform().localScale = {s.x, s.y, transform().localScale->z};
  }
  if (isSprChange) ShowSprite(pointerIn ? mSprButton_Down : mSprButton_Idle);
  if (isActiveAction) {
    if (eng::GameObject* up = m_UpObject.get()) up->SetActive(!pointerIn);
    if (eng::GameObject* down = m_DownObject.get()) down->SetActive(pointerIn);
  }
  if (isPositionAction)
    if (eng::RectTransform* t = m_PositionTarget.get())
      t->set_anchoredPosition(pointerIn ? m_Down_Postion : m_Up_Postion);
}

void Button_Script::SetDisable(bool disable) {
  // A repeated call with the same state must not reset the picture or the children.
  if (isDisable == disable) return;
  isDisable = disable;
  if (isSprChange) ShowSprite(disable ? mSprButton_Disable : mSprButton_Idle);
  if (isActiveAction) {
    if (eng::GameObject* up = m_UpObject.get()) up->SetActive(!disable);
    if (eng::GameObject* down = m_DownObject.get()) down->SetActive(false);
    if (eng::GameObject* dis = m_DisObject.get()) dis->SetActive(disable);
  }
  if (isPositionAction)
    if (eng::RectTransform* t = m_PositionTarget.get())
      t->set_anchoredPosition(disable ? m_Down_Postion : m_Up_Postion);
}

void Button_Script::ChangeStateSprites(eng::SpritePtr idle, eng::SpritePtr down, eng::SpritePtr disable) {
  mSprButton_Idle = std::move(idle);
  mSprButton_Down = std::move(down);
  mSprButton_Disable = std::move(disable);
  ShowSprite(mSprButton_Idle);
}
