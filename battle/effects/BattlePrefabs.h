#pragma once
#include <array>
#include <string>

#include "battle/effects/Recycle_Obj.h"
#include "engine/object/Handle.h"

class Board;
class Player;
class RecycleCtr;
namespace eng {
class GameObject;
}

// The templates of a battle board (tile, mask, monster, path pieces and the effect kinds) made
// from the template data "Prefab/Battle/Templates": animation frames and speeds, trigger shapes
// and sizes, the monster picture size. They live under an inactive holder for the battle.
class BattlePrefabs {
 public:
  // The object layer of monsters (pairs of monsters are left out of the trigger pass).
  static constexpr int kMonsterLayer = 8;

  // Builds the templates under `holder` (made inactive). False when the data cannot be read.
  bool Build(eng::GameObject* holder);

  // One battle side: a board with its layers, parents and pool, and its side, under `parent`.
  struct Side {
    eng::GameObject* root = nullptr;
    Board* board = nullptr;
    Player* player = nullptr;
    RecycleCtr* pool = nullptr;
  };
  Side BuildSide(eng::GameObject* parent, const std::string& name) const;

  eng::Handle<eng::GameObject> tile, mask, monster;
  std::array<eng::Handle<eng::GameObject>, 8> lines;
  std::array<eng::Handle<eng::GameObject>, Recycle_Obj::kKindCount> effects;
};
