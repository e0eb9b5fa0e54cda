#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

// A gas cloud: it forms (no damage), then stands with one shared 0.25 s tick that hurts one
// monster inside per tick; its life counts from Play, forming included.
class Wk_SmokeGas : public Recycle_Obj {
  ENG_COMPONENT(Wk_SmokeGas)

 public:
  float mActTime = 0;
  int mAtk = 0;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mGasStart;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mGasIdle;
  float time = 0;
  float atkTime = 0;

  void Init(float activeTime, int attack) {
    mActTime = activeTime;
    mAtk = attack;
  }
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
  void OnEnable() override;
  void OnTriggerStay2D(eng::Collider2D* other) override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
};
