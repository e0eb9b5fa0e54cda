/*
 * Fills a reward box from an item id and an amount, and switches its marks and button. SetBox
 * handles two ids itself and asks BoxSystem about others.
 */
#include "lobby/StepBox.h"

#include "core/XmlLocalization.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shop/BoxSystem.h"

void StepBox::SetBox(const std::string& itemID, int value) {
  // Stored first, so both fields are set even when no BoxSystem exists and the picture and text
  // stay as they were.
  ItemID = itemID;
  Value = value;
  eng::Image* img = _imgItem.get();
  eng::Text* txt = _txtValue.get();
  if (itemID == "FR") {
    if (img) img->set_sprite(_sprRuby);
    if (txt) txt->set_text(std::to_string(value) + " " + XmlLocalization::GetValues(306));
  } else if (itemID == "GD") {
    if (img) img->set_sprite(_sprGold);
    if (txt) txt->set_text(std::to_string(value) + " " + XmlLocalization::GetValues(308));
  } else if (BoxSystem* boxes = BoxSystem::Instance()) {
    // An id without a sprite keeps the previous picture.
    if (img)
      if (auto s = boxes->GetSprite(itemID)) img->set_sprite(s);
    if (txt) txt->set_text(boxes->GetLocalizeText(itemID));
  }
}

void StepBox::SelecteItem(bool on) {
  if (eng::GameObject* g = _seleteImg.get()) g->SetActive(on);
}

void StepBox::SoldOut(bool on) {
  if (eng::GameObject* g = _useImg.get()) g->SetActive(on);
}

void StepBox::ButtonActive(bool on) {
  if (eng::Button* b = _button.get()) b->interactable = on;
}

bool StepBox::buttonActive() const {
  eng::Button* b = _button.get();
  // A missing button counts as inactive.
  return b && b->interactable;
}
