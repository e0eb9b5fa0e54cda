#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

// A stun punch: a fist flies from the turret to one monster, hits it at 0.28 s and holds it
// still for its stun time; both counted on the unscaled fixed step.
class Wk_StunGun : public Recycle_Obj {
  ENG_COMPONENT(Wk_StunGun)

 public:
  static constexpr float HIT_TIME = 0.28f;
  eng::Handle<eng::GameObject> mPunch;
  bool isAttack = false;
  int mAtk = 0;
  eng::Handle<eng::GameObject> mTarget;
  float mStunTime = 0;
  eng::Vector3 mOri{};
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> m_AniBoom;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> m_AniStun;
  float time = 0;
  int aniState = 0;  // 0 flying, 1 hit in the last step, 2 stunning
  eng::Vector3 targetPos{};

  void Init(eng::GameObject* target, int attack, float stunTime) {
    mTarget = target;
    mAtk = attack;
    mStunTime = stunTime;
  }
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
};
