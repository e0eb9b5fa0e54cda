#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "engine/object/Handle.h"

class Board;

// The sniper's mark: it flies to its monster, sits on it from 1 s on, and at 1.2 s the monster
// takes its kind's full hit points.
class Wk_Aim : public Recycle_Obj {
  ENG_COMPONENT(Wk_Aim)

 public:
  eng::Handle<eng::GameObject> mTarget;
  eng::Handle<Board> mBoard;
  float time = 0;

  void Init(eng::GameObject* target, Board* board);
  void Play() override;
  void Stop() override;
  void UpdateObj(float dt) override;
};
