#pragma once
#include <set>

class BattlePrefabs;
namespace eng {
class GameObject;
}

// The turret templates, one per turret index 0..62. A kind that is not built yet gets a
// TurretBase with the plain attack; the first time a battle asks for it, a warning names it.
class TurretPrefabs {
 public:
  // The template of index `index` under `holder` (inactive), made on first use.
  eng::GameObject* Get(int index, eng::GameObject* holder, const BattlePrefabs& data);
  static bool IsBuilt(int id);

 private:
  eng::GameObject* made_[63] = {};
  std::set<int> warned_;
};
