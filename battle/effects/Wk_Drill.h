#pragma once
#include "battle/board/Board.h"
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

// The board's drill on one monster: a skill hit every 0.25 s while the board's drill mode
// lasts and its monster lives.
class Wk_Drill : public Recycle_Obj, public IMonsterRider {
  ENG_COMPONENT(Wk_Drill)

 public:
  eng::Handle<eng::GameObject> mTarger;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mUi_spr_ani;
  int mAtk = 0;
  float time = 0;
  float ATTACK_DELAY = 1;

  void Init(Monster* monster, int attack) override;
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
  void OnEnable() override;
};
