#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

class Board;

// A fire mine on a path point: once a monster touches it, it sets a fire field and an
// explosion on its own point and then on up to four points back toward the path's start, a
// little more than 0.1 s apart.
class Wk_FireMine : public Recycle_Obj {
  ENG_COMPONENT(Wk_FireMine)

 public:
  static constexpr float DELAY_TIME = 0.1f;
  static constexpr int MAX_FLAME_COUNT = 3;
  int moveIndex = 0;
  eng::Handle<Board> mBoard;
  int mBoomAtk = 0;
  int mFlameAtk = 0;
  float mActTime = 0;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mUiAni;
  bool isAct = false;
  float time = 0;
  int flameCnt = 0;
  int flameIndex = 0;
  float sizeTime = 0;

  void Init(Board* board, int idx, int boomAtk, int flameAtk, float actTime);
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
  void OnEnable() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

 private:
  void SetPair();
};
