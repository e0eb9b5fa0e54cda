#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "engine/object/Handle.h"

class Board;

// The light blast of a merge: every monster of the board takes its damage 0.8 s after it
// starts; it ends at 2 s and leaves the pool, so every blast is a new object.
class Wk_LightExplosion : public Recycle_Obj {
  ENG_COMPONENT(Wk_LightExplosion)

 public:
  eng::Handle<eng::GameObject> mParSys;  // the particle burst
  int mAtk = 0;
  eng::Handle<Board> mBoard;
  float time = 0;
  bool isAtk = false;

  void Init(Board* board, int atk);
  void Play() override;
  void Stop() override;
  void UpdateObj(float dt) override;
};
