#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

class Board;

// A meteor impact on one path point: at its impact frame it hits every monster walking from
// that point to the next.
class Wk_Imapact : public Recycle_Obj {
  ENG_COMPONENT(Wk_Imapact)

 public:
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mUi_Spr;
  eng::Handle<Board> mBoard;
  int mAtk = 0;
  int mIndex = 0;

  void Init(Board* board, int atk, int idx) {
    mBoard = board;
    mAtk = atk;
    mIndex = idx;
  }
  void Boom();
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
};
