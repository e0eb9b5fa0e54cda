#pragma once
#include "battle/board/Tile.h"
#include "battle/effects/BoardAura.h"

// The board's attack aura: every tile gains its attack for its duration.
class Wk_PowerSup : public BoardAura {
  ENG_COMPONENT(Wk_PowerSup)

 public:
  int val = 0;

  void Init(Board* board, int value, float actTime) {
    mBoard = board;
    val = value;
    mActTime = actTime;
  }

 protected:
  void Apply(Tile& tile, int sign) override { tile.set_buffAtk(tile.buffAtk() + sign * val); }
};
