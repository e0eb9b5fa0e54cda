#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

// A burn riding one monster: a skill hit every 0.25 s until its time is up.
class Flame : public Recycle_Obj {
  ENG_COMPONENT(Flame)

 public:
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mAnim;
  eng::Handle<eng::GameObject> mTarget;
  float mActiveTime = 0;
  int mAttack = 0;
  float mTime = 0;
  float mAttackTime = 0;
  float ATTACK_DELAY = 1;

  void Setting(eng::GameObject* target, float activeTime, int attack);
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
};
