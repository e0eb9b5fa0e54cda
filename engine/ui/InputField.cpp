/*
 * Runs text entry, and the button's press feedback and action. A field's focus follows the event
 * system's selection: OnSelect and OnDeselect set it, Update edits the text only while it is set,
 * and Refresh pushes the text, caret and placeholder state to the linked objects. A button tints
 * its graphic while pressed, and clicks and code share one Press.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Utf8.h"
#include "engine/time/Time.h"
#include "engine/ui/TextComposition.h"

namespace eng {

void InputField::set_text(std::string t) {
  if (characterLimit > 0 && utf8::Length(t) > static_cast<size_t>(characterLimit))
    t = utf8::Prefix(t, static_cast<size_t>(characterLimit));
  text_ = std::move(t);
  Refresh();
}

void InputField::ActivateInputField() { EventSystem::SetSelectedGameObject(gameObject()); }
void InputField::DeactivateInputField() {
  if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
}

void InputField::OnSelect() {
  if (!interactable) return;
  focused_ = true;
  blink_ = 0;
  Refresh();
}

void InputField::OnDeselect() {
  // A field that was not interactable when selected never took the focus, so leaving it reports no
  // end of edit.
  if (!focused_) return;
  focused_ = false;
  Refresh();
  if (onEndEdit) onEndEdit(text_);
}

void InputField::Update() {
  if (!focused_) return;
  blink_ += Time::unscaledDeltaTime();
  std::string before = text_;
  for (size_t i = 0; i < Input::inputString().size();) {
    // Next moves i past the character it reads, so the loop has no increment of its own.
    char32_t cp = utf8::Next(Input::inputString(), i);
    // Control characters are not text; Backspace and Return are handled as keys below.
    if (cp < 0x20 || cp == 0x7F) continue;
    if (characterLimit > 0 && utf8::Length(text_) >= static_cast<size_t>(characterLimit)) break;
    utf8::Append(text_, cp);
  }
  if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
    // Decoded first, so that a whole code point goes and not just the last byte of one.
    auto cps = utf8::Decode(text_);
    cps.pop_back();
    text_ = utf8::Encode(cps);
  }
  bool changed = text_ != before;
  if (changed && onValueChanged) onValueChanged(text_);
  Refresh();
  // Comes last, so onEndEdit receives the text with this frame's typing in it.
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) {
    // The caret blinks twice a second at the end of the text while editing.
    bool caret = focused_ && static_cast<int>(blink_ * 2) % 2 == 0;
    std::string shown = text_;
    if (focused_) shown += TextComposition::text();
    t->set_text(caret ? shown + "|" : shown);
  }
  if (Graphic* p = placeholder.get()) p->gameObject()->SetActive(text_.empty() && !focused_);
}

void Button::Tint(bool down) {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // The flag stops a second press from saving the tinted colour as the rest colour, and makes an
  // up after an exit do nothing.
  if (down && !tinted_) {
    restColor_ = g->color;
    g->color = {restColor_.r * pressedTint.r, restColor_.g * pressedTint.g, restColor_.b * pressedTint.b,
                restColor_.a * pressedTint.a};
    tinted_ = true;
  } else if (!down && tinted_) {
    g->color = restColor_;
    tinted_ = false;
  }
}

void Button::OnPointerDown(PointerEventData&) {
  if (interactable) Tint(true);
}
void Button::OnPointerUp(PointerEventData&) { Tint(false); }
void Button::OnPointerExit(PointerEventData&) { Tint(false); }
void Button::OnPointerClick(PointerEventData&) {
  if (interactable) Press();
}

void Button::Press() {
  // The callback may destroy this button, so the handle is tested before any member is read again.
  Handle<Button> self(this);
  if (onClick) onClick();
  if (!self) return;
  if (!method.empty()) {
    GameObject* t = target.get() ? target.get() : gameObject();
    if (!SendMessage(t, method))
      Log::Warning("Button {0}: nothing on {1} handles '{2}'", gameObject()->Path(), t->Path(), method);
  }
}

}  // namespace eng
