#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

class Board;

// A death mark on one monster: at its animation's end the monster loses all its HP (a white
// number) and bleeds; a monster that died first is left alone.
class Wk_Death : public Recycle_Obj {
  ENG_COMPONENT(Wk_Death)

 public:
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mUi_spr_ani;
  eng::Handle<eng::GameObject> mTarget;
  eng::Handle<Board> mBoard;

  void Init(Board* board, eng::GameObject* target) {
    mBoard = board;
    mTarget = target;
  }
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
};
