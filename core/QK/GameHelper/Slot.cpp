/*
 * Runs the changes of one inventory slot and its JSON form. Equip, Unequip and Use first check
 * that an item is present, that Value is above zero and that the record's flag allows the action.
 * Equip and Unequip do nothing when the check fails, while Use then clears State.
 */
#include "core/QK/GameHelper/Slot.h"

#include <nlohmann/json.hpp>

#include "core/QK/GameHelper/ItemJson.h"
#include "engine/core/Log.h"

namespace QK::GameHelper {

void Slot::Remove() {
  item.reset();
  State = STATE::NONE;
}

void Slot::Equip() {
  if (item && Value > 0 && item->isEquipItem) State = STATE::EQUIP;
}

void Slot::Unequip() {
  if (item && Value > 0 && item->isEquipItem) State = STATE::WAIT;
}

void Slot::Use() {
  if (item && Value > 0 && item->isConsumables) {
    // With Value 3 this leaves 2 and the state as it was; with Value 1 it reaches 0 and the item
    // goes too.
    if (--Value == 0) {
      State = STATE::NONE;
      item.reset();
    }
    return;
  }
  State = STATE::NONE;
}

void Slot::AddItem(const Item& newItem, int addValue) {
  item = newItem;
  State = STATE::WAIT;
  Value += addValue;
}

void Slot::AddItem(int addValue) {
  if (item) Value += addValue;
}

std::string Slot::ToJson() const {
  nlohmann::ordered_json j = {{"State", static_cast<int>(State)},
                              {"Value", Value},
                              {"item", item ? ItemJson::Write(*item) : nlohmann::ordered_json(nullptr)}};
  return j.dump();
}

bool Slot::FromJson(std::string_view json) {
  auto j = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    eng::Log::Warning("Slot : the slot text is not a JSON object");
    return false;
  }
  Slot parsed;
  if (auto s = j.find("State"); s != j.end()) {
    // The bounds are those of STATE, checked before the cast so that no value outside the
    // enumerators gets in.
    if (!s->is_number_integer() || s->get<int64_t>() < 0 || s->get<int64_t>() > 2) {
      eng::Log::Warning("Slot : the slot state cannot be read");
      return false;
    }
    parsed.State = static_cast<STATE>(s->get<int>());
  }
  if (auto v = j.find("Value"); v != j.end()) {
    if (!v->is_number_integer()) {
      eng::Log::Warning("Slot : the slot count cannot be read");
      return false;
    }
    parsed.Value = v->get<int>();
  }
  // A missing or null item reads as a slot without one, matching the null ToJson writes.
  if (auto it = j.find("item"); it != j.end() && !it->is_null()) {
    Item record;
    TextMap data;
    if (!ItemJson::Read(*it, record, data)) return false;
    record.set_ItemData(data);
    parsed.item = std::move(record);
  }
  // Filled before the move, so that the slot changes in a single step once every member has been
  // accepted. This is the parsed value written out again, so spacing and key order may differ from
  // the input.
  parsed._itemJson = j.dump();
  *this = std::move(parsed);
  return true;
}

}  // namespace QK::GameHelper
