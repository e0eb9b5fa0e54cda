#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

// An explosion: a flash whose trigger hurts every monster that is inside when it starts
// or enters before the flash ends, once per entry.
class ExplosionFlash : public Recycle_Obj {
 public:
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> uiAni;
  int attack = 0;

  void Init(int atk) { attack = atk; }
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

 private:
  void SetTrigger(bool on);
};
