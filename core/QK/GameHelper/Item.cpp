/*
 * Converts an item to and from JSON, with its text maps stored as two parallel lists of keys and
 * values. Item::FromJson parses the text and lets ItemJson::Read check it member by member into a
 * temporary item, and the real item changes only when all of that succeeds. Write produces the
 * same member names that Read looks up, so a renamed member has to change in both.
 */
#include "core/QK/GameHelper/Item.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "core/QK/GameHelper/ItemJson.h"
#include "engine/core/Log.h"

namespace QK::GameHelper {

// Merges instead of replacing: a given key overwrites its old value, and keys not in the data
// stay.
void Item::set_ItemData(const TextMap& data) {
  for (auto& [k, v] : data) _itemData[k] = v;
}

bool Item::FromJson(std::string_view json) {
  auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded()) {
    eng::Log::Warning("Item : the item text is not JSON");
    return false;
  }
  Item parsed;
  TextMap data;
  if (!ItemJson::Read(doc, parsed, data)) return false;
  // The old map is set aside because the assignment replaces the whole item, then the new data is
  // merged over it. With a=1, b=2 held and b=3, c=4 read, the result is a=1, b=3, c=4. Other
  // members, UserData included, are replaced, and those absent from the text take the defaults of
  // a new Item.
  TextMap keep = std::move(_itemData);
  *this = std::move(parsed);
  _itemData = std::move(keep);
  set_ItemData(data);
  return true;
}

std::string Item::ToJson() const { return ItemJson::Write(*this).dump(); }

namespace ItemJson {

namespace {

// A number written as 3.0 is a float in JSON and is refused, as is 2147483648, one above INT_MAX.
// On refusal the output keeps its value.
bool Int(const nlohmann::json& j, int& out) {
  if (!j.is_number_integer()) return false;
  auto v = j.get<int64_t>();
  if (v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

bool ReadMap(const nlohmann::json& j, TextMap& out) {
  if (j.is_null()) return true;
  if (!j.is_object()) return false;
  auto keys = j.find("m_keys");
  auto values = j.find("m_values");
  // An object with neither list counts as an empty map, but one list without the other is an
  // error.
  if (keys == j.end() && values == j.end()) return true;
  if (keys == j.end() || values == j.end() || !keys->is_array() || !values->is_array()) return false;
  if (keys->size() != values->size()) {
    eng::Log::Warning("Item : a text map has {0} keys and {1} values; the extra ones are left out",
                      static_cast<int>(keys->size()), static_cast<int>(values->size()));
  }
  // Three keys and two values give two pairs. A repeated key keeps its last value.
  size_t n = std::min(keys->size(), values->size());
  for (size_t i = 0; i < n; ++i) {
    if (!(*keys)[i].is_string() || !(*values)[i].is_string()) return false;
    out[(*keys)[i].get<std::string>()] = (*values)[i].get<std::string>();
  }
  return true;
}

// An empty map is written as two empty lists, which ReadMap takes back as no entries.
nlohmann::ordered_json WriteMap(const TextMap& m) {
  nlohmann::ordered_json keys = nlohmann::ordered_json::array(), values = nlohmann::ordered_json::array();
  for (auto& [k, v] : m) {
    keys.push_back(k);
    values.push_back(v);
  }
  return {{"m_keys", keys}, {"m_values", values}};
}

// The item map goes out through data, apart from the item, so that the caller can merge it. On
// failure the item may be partly filled and should be dropped.
bool Read(const nlohmann::json& j, Item& item, TextMap& data) {
  if (!j.is_object()) {
    eng::Log::Warning("Item : the item text is not an object");
    return false;
  }
  auto bad = [](const char* key) {
    eng::Log::Warning("Item : the member {0} of the item text cannot be read", key);
    return false;
  };
  auto text = [&](const char* key, std::string& out) {
    auto it = j.find(key);
    // Null counts as absent for texts and maps, but a null number or flag is refused.
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return bad(key);
    out = it->get<std::string>();
    return true;
  };
  auto number = [&](const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    return Int(*it, out) || bad(key);
  };
  auto flag = [&](const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return bad(key);
    out = it->get<bool>();
    return true;
  };
  auto map = [&](const char* key, TextMap& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    return ReadMap(*it, out) || bad(key);
  };
  TextMap userData;
  // The chain stops at the first unreadable member, so only that one is logged.
  bool ok = text("ItemID", item.ItemID) && number("ItemType", item.ItemType) && text("CurrencyID", item.CurrencyID) &&
            number("Price", item.Price) && text("DisplayName", item.DisplayName) && text("IconPath", item.IconPath) &&
            flag("isStack", item.isStack) && number("StackMaxCount", item.StackMaxCount) && map("_itemData", data) &&
            map("UserData", userData) && flag("isConsumables", item.isConsumables) &&
            flag("isEquipItem", item.isEquipItem);
  if (ok) item.UserData = std::move(userData);
  return ok;
}

nlohmann::ordered_json Write(const Item& item) {
  return {{"ItemID", item.ItemID},
          {"ItemType", item.ItemType},
          {"CurrencyID", item.CurrencyID},
          {"Price", item.Price},
          {"DisplayName", item.DisplayName},
          {"IconPath", item.IconPath},
          {"isStack", item.isStack},
          {"StackMaxCount", item.StackMaxCount},
          {"_itemData", WriteMap(item.ItemData())},
          {"UserData", WriteMap(item.UserData)},
          {"isConsumables", item.isConsumables},
          {"isEquipItem", item.isEquipItem}};
}

}  // namespace ItemJson
}  // namespace QK::GameHelper
