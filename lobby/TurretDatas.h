#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/QK/GameHelper/Item.h"
#include "engine/core/Random.h"
#include "engine/object/Component.h"

// A small weighted draw of turret ids from a list of box items. Nothing fills its list or calls it.
class TurretDatas : public eng::Component {
  ENG_COMPONENT(TurretDatas)

 public:
  std::vector<QK::GameHelper::Item> _items;

  // The items of that ItemType, in list order.
  std::vector<QK::GameHelper::Item> GetTypeItems(int type) const;
  // `count` ids drawn by their "Percent" weights without drawing one twice; a draw that finds none is
  // empty. The bounds follow the shortened list after each draw, so every remaining item keeps its weight.
  std::vector<std::optional<std::string>> GetPajinkoTurretIds(int type, int count);

  // The generator the draws use; null is the shared random source. Not owned.
  void SetRandom(eng::RandomGenerator* generator) { _random = generator; }

 private:
  eng::RandomGenerator* _random = nullptr;
};
