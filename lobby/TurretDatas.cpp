/*
 * Draws item ids at random by weight. Drawn items are erased from the copy that GetTypeItems
 * returns, so _items stays unchanged.
 */
#include "lobby/TurretDatas.h"

#include "core/Etc.h"

std::vector<QK::GameHelper::Item> TurretDatas::GetTypeItems(int type) const {
  std::vector<QK::GameHelper::Item> out;
  for (const auto& item : _items)
    if (item.ItemType == type) out.push_back(item);
  return out;
}

std::vector<std::optional<std::string>> TurretDatas::GetPajinkoTurretIds(int type, int count) {
  std::vector<QK::GameHelper::Item> candidates = GetTypeItems(type);
  eng::RandomGenerator& rng = _random ? *_random : eng::Random::gen();
  std::vector<std::optional<std::string>> out;
  for (int n = 0; n < count; ++n) {
    std::vector<float> bounds;
    float total = 0;
    // Builds running sums: weights 10, 30 and 60 give bounds 10, 40 and 100, so r = 25 takes the
    // second item. The next draw then has bounds 10 and 70.
    for (const auto& c : candidates) {
      auto it = c.ItemData().find("Percent");
      if (it != c.ItemData().end()) total += Etc::floatPaser(it->second);
      // An item without a weight gets bound 0, which r can't fall below.
      bounds.push_back(it != c.ItemData().end() ? total : 0);
    }
    float r = total * rng.Value();
    std::optional<std::string> id;
    for (size_t i = 0; i < candidates.size(); ++i)
      if (bounds[i] > r) {
        id = candidates[i].ItemID;
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    out.push_back(std::move(id));
  }
  return out;
}
