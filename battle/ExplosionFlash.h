#pragma once
#include "battle/EffectAnimation.h"
#include "battle/Recycle_Obj.h"
#include "engine/object/Handle.h"

namespace eng {
class CircleCollider2D;
}

// An explosion: a flash whose circle trigger hurts every monster that is inside when it starts
// or enters before the flash ends, once per entry.
class ExplosionFlash : public Recycle_Obj {
 public:
  eng::Handle<EffectAnimation> uiAni;
  int attack = 0;

  void Init(int atk) { attack = atk; }
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

 private:
  void SetTrigger(bool on);
};
