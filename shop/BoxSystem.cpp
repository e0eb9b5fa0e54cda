/*
 * Loads four item tables (basic, shop, PvP and turret) from resource folders and opens boxes
 * against them, giving a list of lines with a name and a value. A box record says how many copies
 * each card gives, and the turrets for those cards are drawn by weight from the turret table.
 * Faulty record data is thrown as DataError inside the helpers; OpenBasicBox, OpenShopBox and
 * OpenPvpBox catch it, log it and return nothing, so a half-filled box is never handed out. Item
 * pointers from the lookup methods point into the tables and do not survive a reload of them.
 */
#include "shop/BoxSystem.h"

#include <charconv>
#include <cmath>

#include "core/Etc.h"
#include "core/XmlLocalization.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

eng::Handle<BoxSystem> BoxSystem::_instance;

BoxSystem* BoxSystem::Instance() { return _instance.get(); }

void BoxSystem::Awake() {
  if (BoxSystem* other = _instance.get(); other && other != this) {
    // A second instance removes itself before loading anything, so the first one and its tables
    // stay in use.
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  LoadFromResources();
  if (!gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
}

void BoxSystem::OnDestroy() {
  // The test matters for a duplicate destroyed in Awake: without it, its end would unregister the
  // instance still in use.
  if (_instance.get() == this) _instance = nullptr;
}

// An unreadable asset is logged and left out, and the rest still load. The item numbers in Push's
// messages therefore count the texts that were read, not the files in the folder.
std::vector<std::string> BoxSystem::LoadAssets(std::string_view folder) {
  std::vector<std::string> texts;
  for (const std::string& path : eng::Resources::ListFolder(folder)) {
    if (auto text = eng::Resources::LoadText(path)) {
      texts.push_back(std::move(*text));
    } else {
      eng::Log::Error("BoxSystem : the item asset {0} cannot be read", path);
    }
  }
  return texts;
}

// All or nothing: records are parsed into a list of their own, which replaces the table only when
// every one is good. An empty asset list succeeds and empties the table.
bool BoxSystem::Push(std::vector<QK::GameHelper::Item>& table, const std::vector<std::string>& assets,
                     const char* what) {
  std::vector<QK::GameHelper::Item> items;
  for (size_t i = 0; i < assets.size(); ++i) {
    QK::GameHelper::Item item;
    if (!item.FromJson(assets[i])) {
      eng::Log::Error("BoxSystem : item {0} of the {1} table is not an item record; the table is unchanged",
                      static_cast<int>(i + 1), what);
      return false;
    }
    items.push_back(std::move(item));
  }
  table = std::move(items);
  return true;
}

bool BoxSystem::LoadFromResources() {
  bool ok = PUSH_BASIC_ITEM(LoadAssets(kBasicFolder));
  // The call stands left of && so that each table is loaded even after an earlier one failed; with
  // ok first, the rest would be skipped.
  ok = PUSH_SHOP_ITEM(LoadAssets(kShopFolder)) && ok;
  ok = PUSH_PVP_ITEM(LoadAssets(kPvpFolder)) && ok;
  ok = PUSH_TURRET_ITEM(LoadAssets(kTurretFolder)) && ok;
  if (_listTurretItems.empty()) eng::Log::Error("BoxSystem : there are no turret items; surplus copies pay nothing");
  return ok;
}

// The price comes from the first turret record of the type; 0 means there is none.
int BoxSystem::GetTypeTurretPrice(int type) const {
  for (const auto& item : _listTurretItems)
    if (item.ItemType == type) return item.Price;
  return 0;
}

// Compares the whole id, unlike the box lookups, which accept part of one.
const QK::GameHelper::Item* BoxSystem::GetTurretItem(std::string_view name) const {
  for (const auto& item : _listTurretItems)
    if (item.ItemID == name) return &item;
  return nullptr;
}

// Returns copies in table order, so a caller may shuffle and erase them without touching the
// table.
std::vector<QK::GameHelper::Item> BoxSystem::GetTypeItems(int type, const std::vector<QK::GameHelper::Item>& table) {
  std::vector<QK::GameHelper::Item> out;
  for (const auto& item : table)
    if (item.ItemType == type) out.push_back(item);
  return out;
}

namespace {

using QK::GameHelper::Item;
using QK::GameHelper::TextMap;

// The copy-number keys of each grade, by grade 0 normal .. 3 legend, in key order.
const std::vector<const char*> kGradeKeys[4] = {
    {"Normal_0", "Normal_1", "Normal_2", "Normal_3"},
    {"Rare_0", "Rare_1", "Rare_2", "Rare_3"},
    {"Epic_0", "Epic_1", "Epic_2"},
    {"Legend_0", "Legend_1"},
};

// Matches part of an id: "Turruet1" is also found in "Turruet10". Callers take the first hit, so
// table order decides, and an empty name matches the first item.
bool Contains(const Item& item, std::string_view name) { return item.ItemID.find(name) != std::string::npos; }

// The whole text has to be a number that fits an int: "12a", "" and an overflowing value all
// throw. from_chars does not accept a leading plus, so it is stepped over first; "+5" gives 5.
int ParseInt(const std::string& key, const std::string& text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (begin == end || ec != std::errc() || ptr != end)
    throw BoxSystem::DataError{"\"" + key + "\" is \"" + text + "\", not a whole number"};
  return value;
}

// A record's weight: 0 without "Percent"; a value that is no finite, non-negative number is a data error.
float Weight(const Item& item) {
  auto it = item.ItemData().find("Percent");
  if (it == item.ItemData().end()) return 0;
  auto value = Etc::TryFloatPaser(it->second);
  if (!value || !std::isfinite(*value) || *value < 0)
    throw BoxSystem::DataError{item.ItemID + " has the weight \"" + it->second + "\""};
  return *value;
}

// The positive copy numbers of a grade's keys present in the map, in key order.
std::vector<int> Collect(int gradle, const TextMap& data) {
  std::vector<int> values;
  for (const char* key : kGradeKeys[gradle]) {
    auto line = BoxSystem::GetContent(key, data);
    // Zero and negative numbers drop out without leaving a gap: 5, 0, 3 becomes {5, 3}, so two
    // turrets are drawn, not three.
    if (line && line->Value > 0) values.push_back(line->Value);
  }
  return values;
}

}  // namespace

// Makes as many swaps as there are items, each between two random positions. Range has to exclude
// its upper bound, or an index would run past the end.
void BoxSystem::Shuffle(std::vector<Item>& items) {
  const int length = static_cast<int>(items.size());
  for (int i = 0; i < length; ++i) std::swap(items[rng().Range(0, length)], items[rng().Range(0, length)]);
}

void BoxSystem::Shuffle(std::vector<RanddomItem>& items) {
  const int length = static_cast<int>(items.size());
  for (int i = 0; i < length; ++i) std::swap(items[rng().Range(0, length)], items[rng().Range(0, length)]);
}

// An absent key gives nullopt, while a present key with bad text throws DataError. Zero and
// negative values are returned as they are.
std::optional<BoxSystem::Content> BoxSystem::GetContent(std::string_view key, const TextMap& data) {
  auto it = data.find(std::string(key));
  if (it == data.end()) return std::nullopt;
  return Content{std::string(key), ParseInt(it->first, it->second)};
}

// Searches basic, then shop, then PvP records. A basic hit only supplies its type, so the box
// opened may be another variant of that family; a PvP hit is opened by its exact id.
std::optional<std::vector<BoxSystem::Content>> BoxSystem::OpenBox(std::string_view name) {
  for (const auto& item : _listBasicItems)
    if (Contains(item, name)) return OpenBasicBox(item.ItemType);
  for (const auto& item : _listShopItems)
    if (Contains(item, name)) return OpenShopBox(item.ItemType);
  for (const auto& item : _listPvpItems)
    if (Contains(item, name)) return OpenPvpBox(item.ItemID);
  eng::Log::Warning("BoxSystem : no box is named {0}", name);
  return std::nullopt;
}

// The returned pointer points into the caller's list, so it is good only while that list lives
// unchanged.
const Item* BoxSystem::PickByWeight(std::vector<RanddomItem>& items) {
  if (items.empty()) return nullptr;
  Shuffle(items);
  float sum = 0;
  // Each candidate gets the running sum of the weights up to it. Weights 1 and 3 give sums 1 and
  // 4; a random value of 0.5 makes the target 2, and the second is picked.
  for (auto& candidate : items) {
    sum += Weight(candidate.item);
    candidate.percent = sum;
  }
  const float target = sum * rng().Value();
  // The strict comparison keeps a zero-weight candidate at the front from winning when the target
  // is 0.
  for (auto& candidate : items)
    if (candidate.percent > target) return &candidate.item;
  // Reached when no sum exceeds the target, as when all weights are 0; the shuffle has then
  // already made the last entry a random one.
  return &items.back().item;
}

const Item* BoxSystem::GetRandomItem(std::vector<RanddomItem>& items) {
  try {
    return PickByWeight(items);
  } catch (const DataError& e) {
    eng::Log::Error("BoxSystem : data error in a weighted pick: {0}", e.what);
    return nullptr;
  }
}

// Draws without putting back, so no table entry is picked twice in a call. The weights are read
// after the shuffle because weights[i] must belong to candidates[i].
std::vector<std::string> BoxSystem::DrawTurretIds(int gradle, int count) {
  std::vector<Item> candidates = GetTypeItems(gradle);
  Shuffle(candidates);
  std::vector<float> weights;
  for (const auto& item : candidates) weights.push_back(Weight(item));
  if (count > static_cast<int>(candidates.size())) {
    eng::Log::Warning("BoxSystem : {0} distinct turrets of grade {1} asked for, {2} exist", count, gradle,
                      static_cast<int>(candidates.size()));
    // Besides shortening the result, this keeps at least one candidate in each round, so size() -
    // 1 below cannot wrap around.
    count = static_cast<int>(candidates.size());
  }
  std::vector<std::string> ids;
  for (int slot = 0; slot < count; ++slot) {
    // The total is taken anew for each slot because the last pick has left the list. With weights
    // 2, 3 and 5 and a random value of 0.6 the target is 6; the sums 2, 5, 10 pick the third, and
    // the next round's total is 5.
    float total = 0;
    for (float w : weights) total += w;
    const float target = total * rng().Value();
    float sum = 0;
    size_t pick = candidates.size() - 1;
    for (size_t i = 0; i < candidates.size(); ++i) {
      sum += weights[i];
      if (sum >= target) {
        pick = i;
        break;
      }
    }
    ids.push_back(candidates[pick].ItemID);
    // Both lists lose the same index, which keeps weights and candidates in step.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return ids;
}

// nullopt stands for bad data; an empty list means that nothing was asked for or the grade has no
// turrets.
std::optional<std::vector<std::string>> BoxSystem::GetPajinkoTurretIds(int gradle, int count) {
  try {
    return DrawTurretIds(gradle, count);
  } catch (const DataError& e) {
    eng::Log::Error("BoxSystem : data error in a turret draw: {0}", e.what);
    return std::nullopt;
  }
}

std::optional<std::vector<BoxSystem::Content>> BoxSystem::CheckTurretContent(int gradle, int count,
                                                                             const std::vector<int>& values) {
  auto ids = GetPajinkoTurretIds(gradle, count);
  if (!ids) return std::nullopt;
  std::vector<Content> lines;
  // Pairs ids and values by position and stops at the shorter list, so surplus ones on either side
  // are dropped.
  for (size_t k = 0; k < ids->size() && k < values.size(); ++k) lines.push_back({(*ids)[k], values[k]});
  return lines;
}

// The first copy number goes to the first turret drawn, and so on. DrawTurretIds may return fewer
// ids than asked for but not more, so the loop over ids stays inside values.
void BoxSystem::AppendGrade(std::vector<Content>& out, int gradle, const TextMap& data) {
  std::vector<int> values = Collect(gradle, data);
  if (values.empty()) return;
  std::vector<std::string> ids = DrawTurretIds(gradle, static_cast<int>(values.size()));
  for (size_t k = 0; k < ids.size(); ++k) out.push_back({ids[k], values[k]});
}

// Absent keys are skipped, but a line with value 0 is kept, unlike in Collect.
void BoxSystem::AppendMoney(std::vector<Content>& out, const TextMap& data) {
  for (const char* key : {"Gold", "AddGold", "AddRuby"})
    if (auto line = GetContent(key, data)) out.push_back(*line);
}

// For packs with fixed turrets the key is required: without it the throw makes the whole pack fail
// instead of leaving a card out.
void BoxSystem::AppendNamed(std::vector<Content>& out, const char* turret, const char* key, const TextMap& data) {
  auto line = GetContent(key, data);
  if (!line) throw DataError{std::string("the pack names ") + turret + " but has no \"" + key + "\""};
  out.push_back({turret, line->Value});
}

// The order of the result is fixed: gold first, then the grades from 3 (legend) down to 0
// (normal).
std::vector<BoxSystem::Content> BoxSystem::RecordLines(const Item& record) {
  std::vector<Content> out;
  if (auto gold = GetContent("Gold", record.ItemData())) out.push_back(*gold);
  for (int gradle = 3; gradle >= 0; --gradle) AppendGrade(out, gradle, record.ItemData());
  return out;
}

std::vector<BoxSystem::Content> BoxSystem::BasicLines(int type) {
  std::vector<RanddomItem> candidates;
  for (const auto& item : _listBasicItems)
    if (item.ItemType == type) candidates.push_back({0, item});
  // The variant points into the local candidate list, so its lines have to be built before this
  // method returns.
  const Item* variant = PickByWeight(candidates);
  if (!variant) throw DataError{"there is no basic box of family " + std::to_string(type)};
  return RecordLines(*variant);
}

std::optional<std::vector<BoxSystem::Content>> BoxSystem::OpenBasicBox(int type) {
  try {
    return BasicLines(type);
  } catch (const DataError& e) {
    eng::Log::Error("BoxSystem : data error in basic box {0}: {1}", type, e.what);
    return std::nullopt;
  }
}

std::optional<std::vector<BoxSystem::Content>> BoxSystem::OpenShopBox(int type) {
  const Item* pack = GetShopPack(type);
  if (!pack) return std::nullopt;
  const TextMap& data = pack->ItemData();
  std::vector<Content> out;
  try {
    // Type 1 lists its legend cards before the money; the other types handled below start with the
    // money.
    if (type == 1) {
      AppendGrade(out, 3, data);
      AppendMoney(out, data);
      return out;
    }
    // A pack that exists but has a type outside 1 to 12 opens as an empty list; nullopt is kept
    // for an absent pack or bad data.
    if (type < 1 || type > 12) return out;
    AppendMoney(out, data);
    switch (type) {
      case 2:
        AppendNamed(out, "Turruet6", "Legend_1", data);
        AppendNamed(out, "Turruet23", "Epic_1", data);
        AppendNamed(out, "Turruet37", "Rare_0", data);
        AppendNamed(out, "Turruet43", "Rare_2", data);
        break;
      case 3:
        AppendNamed(out, "Turruet22", "Legend_1", data);
        AppendNamed(out, "Turruet36", "Epic_1", data);
        AppendNamed(out, "Turruet49", "Rare_0", data);
        break;
      case 5:
        AppendNamed(out, "Turruet10", "Legend_1", data);
        AppendNamed(out, "Turruet48", "Epic_1", data);
        break;
      case 6:
        AppendNamed(out, "Turruet21", "Legend_1", data);
        AppendNamed(out, "Turruet27", "Epic_1", data);
        AppendNamed(out, "Turruet40", "Rare_0", data);
        AppendNamed(out, "Turruet47", "Rare_2", data);
        break;
      case 7:
        AppendGrade(out, 2, data);
        break;
      case 9:
      case 10:
      // Shop types 9, 10 and 11 add a random basic box of family 5, 6 or 7. BasicLines is called
      // rather than OpenBasicBox so that a data error reaches the catch below and fails the whole
      // pack.
      case 11: {
        std::vector<Content> basic = BasicLines(type - 4);
        out.insert(out.end(), basic.begin(), basic.end());
        break;
      }
      case 12:
        for (int gradle = 3; gradle >= 0; --gradle) AppendGrade(out, gradle, data);
        break;
      // Types 4 and 8 end up here and give only their money lines.
      default:
        break;
    }
    return out;
  } catch (const DataError& e) {
    eng::Log::Error("BoxSystem : data error in shop pack {0} ({1}): {2}", type, pack->ItemID, e.what);
    return std::nullopt;
  }
}

std::optional<std::vector<BoxSystem::Content>> BoxSystem::OpenPvpBox(std::string_view id) {
  const Item* record = nullptr;
  // The loop runs on after a hit, so among records with the same id the last one counts.
  for (const auto& item : _listPvpItems)
    if (item.ItemID == id) record = &item;
  if (!record) return std::nullopt;
  try {
    return RecordLines(*record);
  } catch (const DataError& e) {
    eng::Log::Error("BoxSystem : data error in PvP box {0}: {1}", id, e.what);
    return std::nullopt;
  }
}

// Gives the first record of the family, with no draw, whereas BasicLines picks a variant by
// weight.
const Item* BoxSystem::GetBasicBox(int type) const {
  for (const auto& item : _listBasicItems)
    if (item.ItemType == type) return &item;
  return nullptr;
}

const Item* BoxSystem::GetShopPack(int type) const {
  for (const auto& item : _listShopItems)
    if (item.ItemType == type) return &item;
  return nullptr;
}

const Item* BoxSystem::GetPvpBox(int type) {
  if (type < 2 || type > 4) return nullptr;
  std::vector<RanddomItem> candidates;
  for (const auto& item : _listPvpItems)
    if (item.ItemType == type) candidates.push_back({0, item});
  const Item* picked = GetRandomItem(candidates);
  if (!picked) return nullptr;
  // The pick points into a local copy that ends with this call, so the same record is looked up
  // again in the table and that address is returned.
  for (const auto& item : _listPvpItems)
    if (item.ItemID == picked->ItemID && item.ItemType == type) return &item;
  return nullptr;
}

const Item* BoxSystem::GetLimitBoxItem(std::string_view id) const {
  for (const auto& item : _listShopItems)
    if (Contains(item, id)) return &item;
  return nullptr;
}

std::string BoxSystem::GetLocalizeText(std::string_view name) const {
  for (const auto* table : {&_listBasicItems, &_listShopItems, &_listPvpItems, &_listTurretItems}) {
    for (const auto& item : *table) {
      if (!Contains(item, name)) continue;
      auto key = item.ItemData().find("TextKey");
      // A match without a text key does not end the search; later items and tables may still
      // supply one. A key that is no whole number does end it, with an empty text.
      if (key == item.ItemData().end()) continue;
      try {
        return XmlLocalization::GetValues(ParseInt("TextKey", key->second));
      } catch (const DataError& e) {
        eng::Log::Error("BoxSystem : data error in {0}: {1}", item.ItemID, e.what);
        return {};
      }
    }
  }
  return {};
}

std::string BoxSystem::GetSpritePath(std::string_view name) const {
  for (const auto* table : {&_listBasicItems, &_listShopItems, &_listPvpItems, &_listTurretItems}) {
    for (const auto& item : *table) {
      if (!Contains(item, name)) continue;
      std::string path = item.IconPath;
      // Every ".png" is cut out and then the first character is dropped, whatever it is:
      // "/Icons/Box.png" becomes "Icons/Box". A match with an empty icon path ends the search with
      // an empty result.
      for (size_t at; (at = path.find(".png")) != std::string::npos;) path.erase(at, 4);
      return path.empty() ? path : path.substr(1);
    }
  }
  return {};
}

eng::SpritePtr BoxSystem::GetSprite(std::string_view name) const {
  std::string path = GetSpritePath(name);
  if (path.empty()) return nullptr;
  return eng::SpriteCache::Load(path);
}

void BoxSystem::log(const std::vector<Content>& contents) const {
  std::string text;
  for (const auto& line : contents) text += line.ItemName + ":" + std::to_string(line.Value) + "\n";
  // The text goes in as an argument, not as the format, so braces in an item name are not taken
  // for placeholders.
  eng::Log::Info("{0}", text);
}
