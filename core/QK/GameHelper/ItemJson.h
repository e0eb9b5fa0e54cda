#pragma once
#include <nlohmann/json.hpp>

#include "core/QK/GameHelper/Item.h"

// The JSON form of item records, shared by the record, the slot, the inventory and the catalogue.
namespace QK::GameHelper::ItemJson {

// Reads a record's members into `item` and its data map into `data`; false (with a warning) when the
// value is not an object or a member has the wrong type.
bool Read(const nlohmann::json& j, Item& item, TextMap& data);
nlohmann::ordered_json Write(const Item& item);
bool ReadMap(const nlohmann::json& j, TextMap& out);
nlohmann::ordered_json WriteMap(const TextMap& m);

}  // namespace QK::GameHelper::ItemJson
