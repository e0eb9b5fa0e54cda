#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "engine/object/Handle.h"

// A spinning spike on the path for 4 s: one shared 0.25 s tick hurts one monster inside.
class Wk_Spike : public Recycle_Obj {
  ENG_COMPONENT(Wk_Spike)

 public:
  static constexpr float LIFE_TIME = 4.0f;
  eng::Handle<eng::GameObject> mSpike;
  int mAtk = 0;
  float time = 0;
  float atkTime = 0;

  void Init(int attack) { mAtk = attack; }
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
  void OnEnable() override;
  void OnTriggerStay2D(eng::Collider2D* other) override;
};
