#pragma once
#include <cmath>

#include "battle/board/Tile.h"
#include "battle/effects/BoardAura.h"

// The board's shot-rate aura: every tile's turret shoots its value in seconds sooner for its
// duration.
class Wk_SpeedSup : public BoardAura {
  ENG_COMPONENT(Wk_SpeedSup)

 public:
  float val = 0;

  void Init(Board* board, float value, float actTime) {
    mBoard = board;
    val = value;
    mActTime = actTime;
  }

 protected:
  void Apply(Tile& tile, int sign) override {
    float v = tile.buffSpd() + static_cast<float>(sign) * val;
    // The residue of float sums is no buff (and must not light the tile's icon).
    tile.set_buffSpd(std::fabs(v) < 1e-4f ? 0.0f : v);
  }
};
