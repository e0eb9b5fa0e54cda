#pragma once
#include <set>
#include <vector>

class BattlePrefabs;
namespace eng {
class GameObject;
}

// The turret templates of one battle, one per turret index (kind - 1), made on first use by the
// turret factory handed in at start-up. The first time a battle asks for a kind that is not
// built yet, a warning names it.
class TurretPrefabs {
 public:
  // The template of index `index` under `holder` (inactive), made on first use; null outside
  // the factory's kinds or when no factory was handed in.
  eng::GameObject* Get(int index, eng::GameObject* holder, const BattlePrefabs& data);

 private:
  std::vector<eng::GameObject*> made_;
  std::set<int> warned_;
};
