#pragma once
#include "battle/board/Board.h"
#include "battle/effects/Recycle_Obj.h"
#include "engine/object/Handle.h"

class Board;
class Tile;

// What the attack and shot-rate auras share: for their duration every tile of the board
// carries their value; at the end they take back exactly that value and leave the pool, so
// every aura is a new object and overlapping auras add up.
class BoardAura : public Recycle_Obj {
 public:
  eng::Handle<eng::GameObject> mParSys;  // the particle emission
  float mActTime = 0;
  eng::Handle<Board> mBoard;
  float time = 0;

  void Play() override;
  void Stop() override;
  void UpdateObj(float dt) override;

 protected:
  // Adds (sign 1) or takes back (sign -1) the aura's value on one tile.
  virtual void Apply(Tile& tile, int sign) = 0;

 private:
  void ApplyAll(int sign);
  bool applied_ = false;
};
