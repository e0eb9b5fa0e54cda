#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

// A three-stage burn riding one monster: it catches ("Start"), burns with a skill hit every
// 0.25 s for its time ("Keep"), and dies down ("End"); a lost monster skips to the end. The
// burning mark the turret set stays on the monster.
class Wk_Flame : public Recycle_Obj {
  ENG_COMPONENT(Wk_Flame)

 public:
  float mActTime = 0;
  int mAtk = 0;
  eng::Handle<eng::GameObject> mTarget;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mSprAni_Start;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mSprAni_Keep;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mSprAni_End;
  int mState = 0;  // 0 starting, 1 burning, 2 ending
  float time = 0;
  float mAtkTime = 0;

  void Init(eng::GameObject* target, float actTime, int attack);
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

 private:
  void ToEnd();
};
