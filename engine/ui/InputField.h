#pragma once
#include <functional>
#include <string>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace eng {

// A one-line text entry: pressing it selects it, then typed text (from the window's text
// events, so an input method's finished composition arrives whole) is added up to
// characterLimit code points; Backspace takes the last one off; Return ends the edit.
class InputField : public Component, public ISelectHandler, public IPointerClickHandler {
  ENG_COMPONENT(InputField)
 public:
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  int characterLimit = 0;  // 0: no limit
  bool interactable = true;
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text (cut to the limit) without calling onValueChanged.
  void set_text(std::string t);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnSelect() override;
  void OnDeselect() override;
  void OnPointerClick(PointerEventData&) override {}
  void Start() override { Refresh(); }
  void Update() override;

 private:
  void Refresh();
  std::string text_;
  bool focused_ = false;
  float blink_ = 0;
};

// A plain pressable element: a click calls onClick and sends the message `method` (when set)
// to `target`'s components, the way layouts bind buttons to handlers by name.
class Button : public Component,
               public ISelectHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerExitHandler {
  ENG_COMPONENT(Button)
 public:
  bool interactable = true;
  Handle<GameObject> target;
  std::string method;
  std::function<void()> onClick;
  Handle<Graphic> targetGraphic;
  Color pressedTint{0.8f, 0.8f, 0.8f, 1};

  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  void OnPointerExit(PointerEventData&) override;
  void OnPointerClick(PointerEventData&) override;
  // What a click does, also for code that presses the button itself.
  void Press();

 private:
  void Tint(bool down);
  Color restColor_;
  bool tinted_ = false;
};

}  // namespace eng
