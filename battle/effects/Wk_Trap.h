#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

// A snapping trap on the path: arms ("TrapReady"), waits armed, and springs once on the first
// monster that walks in ("TrapAttack"); later monsters pass unharmed.
class Wk_Trap : public Recycle_Obj {
  ENG_COMPONENT(Wk_Trap)

 public:
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> actReady;
  eng::Handle<eng::GameObject> actIdle;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> actAttack;
  int attack = 0;
  int mode = 0;  // 0 arming, 1 armed, 2 sprung
  float time = 0;

  void Init(int atk);
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
  void OnEnable() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
};
