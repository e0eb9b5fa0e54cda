#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "turrets/TurretKinds.h"

class BattlePrefabs;
namespace eng {
class GameObject;
}

// The turret templates of one battle, one per turret index 0..62, made on first use from the
// kind table and the kinds' template sections. A kind that is not built yet gets a TurretBase
// with the plain attack; the first time a battle asks for it, a warning names it.
class TurretPrefabs {
 public:
  // The template of index `index` under `holder` (inactive), made on first use; null outside
  // 0..62.
  eng::GameObject* Get(int index, eng::GameObject* holder, const BattlePrefabs& data);
  static bool IsBuilt(int id) { return TurretKinds::IsBuilt(id); }

  // The template section of a kind: "default" with the kind's own section laid over it.
  static nlohmann::json Section(const nlohmann::json& turretsData, const char* name);

 private:
  eng::GameObject* made_[TurretKinds::kCount] = {};
  std::set<int> warned_;
  std::optional<nlohmann::json> data_;  // the "turrets" block, read on first use
};
