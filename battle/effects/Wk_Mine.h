#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

// A contact mine on the path: the first monster to touch it takes the blast, then the mine
// explodes and ignores everything until it is played again.
class Wk_Mine : public Recycle_Obj {
  ENG_COMPONENT(Wk_Mine)

 public:
  int mAtk = 0;
  bool isBoom = false;
  eng::Handle<eng::GameObject> mMine;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mSprAni;
  float time = 0;

  void Init(int attack);
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
  void OnEnable() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
};
