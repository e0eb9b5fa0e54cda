#pragma once
#include <string>

#include "core/BUTTON_TYPE.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

// A pressable element of a screen: on release (or press) it sends "BUTTON_UP_EVENT" with its
// object's name to its panel, which tells its buttons apart by that name. While pressed it
// shrinks, swaps its picture, shows other children or moves a target, as its flags say.
class Button_Script : public eng::Component,
                      public eng::IPointerEnterHandler,
                      public eng::IPointerExitHandler,
                      public eng::IPointerDownHandler,
                      public eng::IPointerUpHandler {
  ENG_COMPONENT(Button_Script)
 public:
  eng::Handle<eng::GameObject> Panel_Transform;
  std::string Transform_Name;
  static constexpr const char* BUTTON_DOWN_METHOD_NAME = "BUTTON_DOWN_EVENT";
  static constexpr const char* BUTTON_UP_METHOD_NAME = "BUTTON_UP_EVENT";
  BUTTON_TYPE Button_Type = BUTTON_TYPE::UP_EVENT;
  bool m_isPointEnter = false;
  eng::Vector2 m_orijinScale{1, 1};
  eng::Vector2 m_downScale{0.95f, 0.95f};
  float m_changeScale = 0.05f;
  bool isButtonAction = true;
  bool isDisable = false;
  bool isSprChange = false;
  eng::SpritePtr mSprButton_Idle, mSprButton_Down, mSprButton_Disable;
  bool isActiveAction = false;
  eng::Handle<eng::GameObject> m_UpObject, m_DownObject, m_DisObject;
  bool isPositionAction = false;
  eng::Handle<eng::RectTransform> m_PositionTarget;
  eng::Vector2 m_Up_Postion, m_Down_Postion;

  void Awake() override;
  void OnPointerEnter(eng::PointerEventData& e) override;
  void OnPointerExit(eng::PointerEventData& e) override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;

  void ButtonClick();
  void ButtonAction(bool pointerIn);
  void SetDisable(bool disable);
  void ChangeStateSprites(eng::SpritePtr idle, eng::SpritePtr down, eng::SpritePtr disable);
  void Change_OJ_Name(const std::string& name) { Transform_Name = name; }

 private:
  void ShowSprite(const eng::SpritePtr& s);
};
