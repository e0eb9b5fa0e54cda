/*
 * Keeps counted items in a list of slots and turns that list into JSON text and back. Changes go
 * through an index check or a search over the slots, and the Slot objects then do the actual
 * adding, using and equipping. Saving writes the whole inventory to PlayerPrefs under
 * InventoryName, so that name must be set before LocalSave or LocalLoad is called.
 */
#include "core/QK/GameHelper/Inventory.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace QK::GameHelper {

// No slot is ever created here, so an empty slot list always gives false.
bool Inventory::AddItem(const Item* item, int value) {
  if (!item) return false;
  int rest = value;
  for (Slot& s : _itemSlots) {
    if (s.State == Slot::STATE::NONE || !s.item || s.item->ItemID != item->ItemID || !s.item->isStack) continue;
    int max = s.item->StackMaxCount;
    // With a maximum of 10, a stack of 7 and 5 to add, 12 is too many: the stack takes 3 and the
    // other 2 move on to the next matching stack or an empty slot.
    if (s.Value + rest <= max) {
      s.AddItem(rest);
      return true;
    }
    int room = max - s.Value;
    // A stack at or above its maximum has no room and is passed over; adding a negative room would
    // shrink it.
    if (room > 0) {
      s.AddItem(room);
      rest -= room;
    }
  }
  for (Slot& s : _itemSlots) {
    if (s.State != Slot::STATE::NONE) continue;
    s.AddItem(*item, rest);
    return true;
  }
  return false;
}

bool Inventory::Use(int slotIndex) {
  if (!ValidIndex(slotIndex)) return false;
  Slot& s = _itemSlots[slotIndex];
  if (s.State == Slot::STATE::NONE || !s.item || !s.item->isConsumables) return false;
  s.Use();
  return true;
}

// Others of the same ItemType are unequipped first, so the target replaces them. The target itself
// is skipped in the loop, and a target without an item displaces nothing.
void Inventory::Equip(int slotIndex) {
  if (!ValidIndex(slotIndex)) return;
  Slot& target = _itemSlots[slotIndex];
  for (size_t i = 0; i < _itemSlots.size(); ++i) {
    Slot& s = _itemSlots[i];
    if (static_cast<int>(i) == slotIndex || s.State != Slot::STATE::EQUIP || !s.item) continue;
    if (target.item && s.item->ItemType == target.item->ItemType) s.Unequip();
  }
  target.Equip();
}

void Inventory::Remove(int slotIndex) {
  if (ValidIndex(slotIndex)) _itemSlots[slotIndex].Remove();
}

// The pointer leads into the slot's own item, so it must not be kept across changes to the slots
// or a load.
const TextMap* Inventory::GetItemData(int slotIndex) const {
  if (!ValidIndex(slotIndex)) return nullptr;
  const Slot& s = _itemSlots[slotIndex];
  if (s.State == Slot::STATE::NONE || !s.item) return nullptr;
  return &s.item->ItemData();
}

// Empty text can mean a bad index, an empty slot, a missing key or an empty stored value.
std::string Inventory::GetItemData(int slotIndex, const std::string& key) const {
  const TextMap* m = GetItemData(slotIndex);
  if (!m) return "";
  auto it = m->find(key);
  return it == m->end() ? "" : it->second;
}

std::vector<TextMap> Inventory::GetTypeItemsData(int itemType) const {
  std::vector<TextMap> out;
  for (const Slot& s : _itemSlots)
    if (s.State != Slot::STATE::NONE && s.item && s.item->ItemType == itemType) out.push_back(s.item->ItemData());
  return out;
}

std::vector<TextMap> Inventory::GetEquipItemsData() const {
  std::vector<TextMap> out;
  for (const Slot& s : _itemSlots)
    if (s.State == Slot::STATE::EQUIP && s.item) out.push_back(s.item->ItemData());
  return out;
}

std::string Inventory::ToJson() const {
  nlohmann::ordered_json slots = nlohmann::ordered_json::array();
  // Each slot's text is parsed again so that it nests as an object instead of a quoted string.
  for (const Slot& s : _itemSlots) slots.push_back(nlohmann::ordered_json::parse(s.ToJson()));
  nlohmann::ordered_json j = {{"InventoryName", InventoryName},
                              {"InventoryType", InventoryType},
                              {"MAX_SLOT_COUNT", MAX_SLOT_COUNT},
                              {"_itemSlots", slots}};
  return j.dump();
}

// Everything is read into locals and assigned only at the end, so a refusal halfway leaves the
// inventory untouched. An absent name, type or maximum keeps its present value, while absent slots
// load as an empty list.
bool Inventory::FromJson(std::string_view json) {
  if (json.empty()) return false;
  auto j = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  auto refuse = [] {
    eng::Log::Warning("Inventory : the inventory text cannot be read; the inventory is unchanged");
    return false;
  };
  if (j.is_discarded() || !j.is_object()) return refuse();
  std::string name = InventoryName, type = InventoryType;
  int max = MAX_SLOT_COUNT;
  std::vector<Slot> slots;
  if (auto it = j.find("InventoryName"); it != j.end()) {
    if (!it->is_string()) return refuse();
    name = it->get<std::string>();
  }
  if (auto it = j.find("InventoryType"); it != j.end()) {
    if (!it->is_string()) return refuse();
    type = it->get<std::string>();
  }
  if (auto it = j.find("MAX_SLOT_COUNT"); it != j.end()) {
    if (!it->is_number_integer()) return refuse();
    max = it->get<int>();
  }
  if (auto it = j.find("_itemSlots"); it != j.end()) {
    if (!it->is_array()) return refuse();
    for (const auto& s : *it) {
      Slot slot;
      if (!slot.FromJson(s.dump())) return refuse();
      slots.push_back(std::move(slot));
    }
  }
  InventoryName = std::move(name);
  InventoryType = std::move(type);
  MAX_SLOT_COUNT = max;
  _itemSlots = std::move(slots);
  return true;
}

void Inventory::LocalSave() const { eng::PlayerPrefs::SetString(InventoryName, ToJson()); }

// The loaded text may carry another InventoryName, which then becomes the key for later saves.
bool Inventory::LocalLoad() {
  std::string text = eng::PlayerPrefs::GetString(InventoryName, "");
  if (text.empty()) return false;
  return FromJson(text);
}

}  // namespace QK::GameHelper
