#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

class Board;

// A vampire bite on one monster: at its animation's end the monster is drained to 1 HP.
class Wk_Vamp : public Recycle_Obj {
  ENG_COMPONENT(Wk_Vamp)

 public:
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> Ui_Spr;
  eng::Handle<eng::GameObject> mTarget;
  eng::Handle<Board> mBoard;

  void Init(eng::GameObject* target, Board* board) {
    mTarget = target;
    mBoard = board;
  }
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
};
