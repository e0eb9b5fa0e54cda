#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

// A fire field on one path point for a while: one shared 0.25 s tick burns one monster inside.
class Wk_FireFlame40 : public Recycle_Obj {
  ENG_COMPONENT(Wk_FireFlame40)

 public:
  static constexpr float DELAY_TIME = 0.25f;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mUiSprAni;
  int mAtk = 0;
  float mActTime = 0;
  float fiAtkTime = 0;
  float time = 0;

  void Init(int atk, float actTime) {
    mAtk = atk;
    mActTime = actTime;
  }
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
  void OnTriggerStay2D(eng::Collider2D* other) override;
};
