#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

// One day of the attendance calendar: its reward's picture and text, the claimed mark, the highlight of
// the page's current step, and its button.
class StepBox : public eng::Component {
  ENG_COMPONENT(StepBox)

 public:
  eng::SpritePtr _sprGold, _sprRuby;
  eng::Handle<eng::Image> _imgItem;
  eng::Handle<eng::Text> _txtValue;
  eng::Handle<eng::GameObject> _useImg, _seleteImg;
  eng::Handle<eng::Button> _button;
  std::string ItemID;
  int Value = 0;

  void SetBox(const std::string& itemID, int value);
  void SelecteItem(bool on);
  void SoldOut(bool on);
  void ButtonActive(bool on);
  bool buttonActive() const;
};
