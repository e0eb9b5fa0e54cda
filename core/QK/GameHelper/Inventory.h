#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/QK/GameHelper/Item.h"
#include "core/QK/GameHelper/Slot.h"
#include "engine/object/Component.h"

namespace QK::GameHelper {

// Slots of counted items with stacking and equipping, stored as plain text under its own name.
class Inventory : public eng::Component {
  ENG_COMPONENT(Inventory)

 public:
  std::string InventoryName;
  std::string InventoryType;
  int MAX_SLOT_COUNT = 9;
  std::vector<Slot> _itemSlots;

  // Fills matching stacks up to their maximum, then puts the rest into the first empty slot. False
  // when nothing is given or no empty slot is left (stacks filled on the way keep what they got).
  bool AddItem(const Item* item, int value);
  bool Use(int slotIndex);
  void Equip(int slotIndex);
  void Remove(int slotIndex);
  const TextMap* GetItemData(int slotIndex) const;
  std::string GetItemData(int slotIndex, const std::string& key) const;
  std::vector<TextMap> GetTypeItemsData(int itemType) const;
  std::vector<TextMap> GetEquipItemsData() const;
  std::string ToJson() const;
  bool FromJson(std::string_view json);
  void LocalSave() const;
  bool LocalLoad();

 private:
  bool ValidIndex(int slotIndex) const { return slotIndex >= 0 && static_cast<size_t>(slotIndex) < _itemSlots.size(); }
};

}  // namespace QK::GameHelper
