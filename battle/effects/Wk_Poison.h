#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

// A poison riding one monster: a skill hit every 0.25 s until its time is up, its monster is
// gone or its animation ends; it marks the monster poisoned while it lasts.
class Wk_Poison : public Recycle_Obj {
  ENG_COMPONENT(Wk_Poison)

 public:
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> uiAni;
  eng::Handle<eng::GameObject> subImg;
  int attack = 0;
  eng::Handle<eng::GameObject> mTarget;
  float actTime = 0;
  float time = 0;
  float atkTime = 0;
  float ATTACK_DELAY = 1;

  void Init(int atk, float activeTime, eng::GameObject* target);
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
};
