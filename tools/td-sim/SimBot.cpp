#include "tools/td-sim/SimBot.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/board/Board.h"
#include "battle/board/Player.h"
#include "core/Def.h"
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
  // Only the levels some turret stands at can hold a pair.
  uint32_t levels = 0;
  for (BoardTurret* t : turrets)
    if (t->mergeLevel >= 1 && t->mergeLevel <= maxLevel && t->mergeLevel < 32) levels |= 1u << t->mergeLevel;
  // The lowest pair first: cheap merges free a tile soonest.
  for (int level = 1; level <= maxLevel; ++level) {
    if (!(levels >> level & 1u)) continue;
    for (size_t i = 0; i < turrets.size(); ++i) {
      BoardTurret* a = turrets[i];
      if (a->mergeLevel != level || !a->tile) continue;
      for (size_t j = 0; j < turrets.size(); ++j) {
        BoardTurret* c = turrets[j];
        // Only a turret of the same level can take the merge; that is the cheap test.
        if (i == j || c->mergeLevel != level || !c->tile || !c->CheckMerge(a->ID, a->mergeLevel)) continue;
        TileIndex from = a->tile->index, to = c->tile->index;
        side.TouchMove(from, c->tile->transform().position());
        bool merged = side.TouchEnd(from, to);
        if (merged && onAction) onAction(1, -1);
        return merged;
      }
    }
  }
  return false;
}

void SimBot::Greedy(Player& side) {
  for (int action = 0; action < 4; ++action) {
    // A pair merges as soon as there is one: the lowest pair first, which frees a tile soonest.
    if (MergeOnce(side, Def::MAX_MERGE_LEVEL - 1)) continue;
    if (side.IsCreateSpaceOn() && !side.IsSpFail()) {
      if (side.BuySummon() && onAction) onAction(0, -1);
      continue;
    }
    // SP upgrades for the slot with the most turrets on the board, once summons wait for space
    // or cost more than the upgrade.
    Board* b = side._gameBoard.get();
    int best = -1, bestCount = 0;
    for (int slot = 0; slot < 5; ++slot) {
      if (!side.CheckSpUpgrade(slot)) continue;
      int count = 0;
      for (BoardTurret* t : b->GetTurrets())
        if (t->ID == side.turretIndexs()[slot] + 1) ++count;
      if (count > bestCount) {
        best = slot;
        bestCount = count;
      }
    }
    if (best >= 0 && (!side.IsCreateSpaceOn() || side.IsSpFail() || side.spUpgradeValues[best] < side.priceSp())) {
      if (side.BuySpUpgrade(best) && onAction) onAction(2, best);
      continue;
    }
    return;
  }
}

void SimBot::Random(Player& side) {
  switch (eng::Random::Range(0, 3)) {
    case 0:
      if (side.BuySummon() && onAction) onAction(0, -1);
      break;
    case 1:
      MergeOnce(side, Def::MAX_MERGE_LEVEL - 1);
      break;
    default: {
      int slot = eng::Random::Range(0, 5);
      if (side.BuySpUpgrade(slot) && onAction) onAction(2, slot);
      break;
    }
  }
}
