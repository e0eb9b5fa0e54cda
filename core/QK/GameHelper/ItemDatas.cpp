/*
 * Keeps an item catalogue in two containers, a list in stored order and a map by ItemID, and turns
 * the list into JSON and back. SetItemList writes to both; ToJson and FromJson work on listItems
 * and leave dicItem alone.
 */
#include "core/QK/GameHelper/ItemDatas.h"

#include <nlohmann/json.hpp>

#include "core/QK/GameHelper/ItemJson.h"
#include "engine/core/Log.h"

namespace QK::GameHelper {

void ItemDatas::SetItemList(const Item& item) {
  if (auto it = dicItem.find(item.ItemID); it != dicItem.end()) {
    it->second = item;
    for (Item& listed : listItems)
      if (listed.ItemID == item.ItemID) {
        listed = item;
        break;
      }
    return;
  }
  listItems.push_back(item);
  dicItem.emplace(item.ItemID, item);
}

std::string ItemDatas::ToJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Item& i : listItems) list.push_back(ItemJson::Write(i));
  return nlohmann::ordered_json{{"listItems", list}}.dump();
}

bool ItemDatas::FromJson(std::string_view json) {
  auto j = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    eng::Log::Warning("ItemDatas : the catalogue text is not a JSON object");
    return false;
  }
  // Records gather in a local list that replaces listItems after the last one has been read, so
  // one bad record gives false and leaves the old list whole. A text without "listItems" empties
  // the list and gives true.
  std::vector<Item> list;
  if (auto it = j.find("listItems"); it != j.end()) {
    if (!it->is_array()) {
      eng::Log::Warning("ItemDatas : listItems is not a list");
      return false;
    }
    for (const auto& e : *it) {
      Item item;
      TextMap data;
      if (!ItemJson::Read(e, item, data)) return false;
      item.set_ItemData(data);
      list.push_back(std::move(item));
    }
  }
  listItems = std::move(list);
  return true;
}

}  // namespace QK::GameHelper
