#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/QK/GameHelper/Item.h"

namespace QK::GameHelper {

// A catalogue of item records by identifier.
class ItemDatas {
 public:
  std::vector<Item> listItems;
  std::map<std::string, Item> dicItem;  // not stored

  // Replaces the record of the same "ItemID" (in the map and the first list entry), else adds it.
  void SetItemList(const Item& item);
  std::string ToJson() const;
  // Replaces the list only; the map is left as it was.
  bool FromJson(std::string_view json);
};

}  // namespace QK::GameHelper
