#pragma once
#include <map>
#include <string>
#include <string_view>

namespace QK::GameHelper {

// A text map as item records store it: {"m_keys": [...], "m_values": [...]}, entry i mapping key i to
// value i.
using TextMap = std::map<std::string, std::string>;

// One item record of the box, pack and shop tables, read from one JSON text asset.
class Item {
 public:
  std::string ItemID;
  int ItemType = 0;
  std::string CurrencyID;
  int Price = 0;
  std::string DisplayName;
  std::string IconPath;
  bool isStack = false;
  int StackMaxCount = 100;
  TextMap UserData;
  bool isConsumables = false;
  bool isEquipItem = false;

  const TextMap& ItemData() const { return _itemData; }
  // Copies the given entries into the record's map.
  void set_ItemData(const TextMap& data);

  // Fills the record from its JSON text: every field from the text (a key it lacks takes the field's
  // default), and the text's data entries are copied into the record's map. A text that is not an item
  // record (not an object, or a member of the wrong type) changes nothing and gives false with a warning.
  bool FromJson(std::string_view json);
  std::string ToJson() const;
  void Use() {}

 private:
  TextMap _itemData;
};

}  // namespace QK::GameHelper
