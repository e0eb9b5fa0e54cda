#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/QK/GameHelper/Item.h"

namespace QK::GameHelper {

// One inventory slot: a counted item, empty, held or equipped.
class Slot {
 public:
  enum class STATE { NONE = 0, EQUIP = 1, WAIT = 2 };

  STATE State = STATE::NONE;
  int Value = 0;
  std::optional<Item> item;
  std::string _itemJson;  // the text the slot was read from; not stored

  // Empties the slot; the count stays.
  void Remove();
  void Equip();
  void Unequip();
  // Spends one of a consumable; the last one empties the slot. Anything else only empties the state.
  void Use();
  void AddItem(const Item& newItem, int addValue);
  void AddItem(int addValue);
  std::string ToJson() const;
  bool FromJson(std::string_view json);
};

}  // namespace QK::GameHelper
