#include "tools/td-sim/SimBot.h"

#include <algorithm>
#include <vector>

#include "battle/Board.h"
#include "battle/Player.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "turrets/TurretBase.h"

void SimBot::Tick(Player& side, float frameTime) {
  if (kind_ == "idle" || !side.isPlaying()) return;
  timer_ += frameTime;
  if (!(timer_ > 0.25f)) return;
  timer_ = 0;
  if (kind_ == "greedy")
    Greedy(side);
  else
    Random(side);
}

bool SimBot::MergeOnce(Player& side, int maxLevel) {
  Board* b = side._gameBoard.get();
  if (!b) return false;
  auto turrets = b->GetTurrets();
  // The lowest pair first: cheap merges free a tile soonest.
  for (int level = 1; level <= maxLevel; ++level)
    for (size_t i = 0; i < turrets.size(); ++i) {
      TurretBase* a = turrets[i];
      if (a->mergeLevel != level || !a->tile) continue;
      for (size_t j = 0; j < turrets.size(); ++j) {
        TurretBase* c = turrets[j];
        if (i == j || !c->tile || !c->CheckMerge(a->ID, a->mergeLevel)) continue;
        TileIndex from = a->tile->index, to = c->tile->index;
        side.TouchMove(from, c->tile->transform().position());
        return side.TouchEnd(from, to);
      }
    }
  return false;
}

void SimBot::Greedy(Player& side) {
  for (int action = 0; action < 4; ++action) {
    if (side.IsCreateSpaceOn() && !side.IsSpFail()) {
      side.OnCreateRandomTurret(false, false);
      continue;
    }
    if (!side.IsCreateSpaceOn() && MergeOnce(side, 9)) continue;
    // SP upgrades for the slot with the most turrets on the board, once summons wait for space
    // or cost more than the upgrade.
    Board* b = side._gameBoard.get();
    int best = -1, bestCount = 0;
    for (int slot = 0; slot < 5; ++slot) {
      if (!side.CheckSpUpgrade(slot)) continue;
      int count = 0;
      for (TurretBase* t : b->GetTurrets())
        if (t->ID == side.turretIndexs()[slot] + 1) ++count;
      if (count > bestCount) {
        best = slot;
        bestCount = count;
      }
    }
    if (best >= 0 && (!side.IsCreateSpaceOn() || side.spUpgradeValues[best] < side.priceSp())) {
      side.SpUpgrade(best, false);
      continue;
    }
    return;
  }
}

void SimBot::Random(Player& side) {
  switch (eng::Random::Range(0, 3)) {
    case 0:
      side.OnCreateRandomTurret(false, false);
      break;
    case 1:
      MergeOnce(side, 9);
      break;
    default:
      side.SpUpgrade(eng::Random::Range(0, 5), false);
      break;
  }
}
