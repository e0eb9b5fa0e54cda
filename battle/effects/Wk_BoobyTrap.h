#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "engine/object/Handle.h"

class Board;

// A bomb stuck on one monster: it rides it for BOOM_TIME seconds, or until the monster dies,
// and then explodes where the monster was last seen.
class Wk_BoobyTrap : public Recycle_Obj {
  ENG_COMPONENT(Wk_BoobyTrap)

 public:
  static constexpr float BOOM_TIME = 3.0f;
  eng::Handle<eng::GameObject> mTarget;
  int mAtk = 0;
  eng::Handle<Board> mBoard;
  float time = 0;
  eng::Vector3 prev{};

  void Init(Board* board, eng::GameObject* target, int atk) {
    mBoard = board;
    mTarget = target;
    mAtk = atk;
  }
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
};
