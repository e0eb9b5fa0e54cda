#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/Handle.h"

// A freeze riding one monster: freezing (the "Hit" animation), holding for its time counted on
// the unscaled fixed step, then thawing (the "Break" animation).
class Ice : public Recycle_Obj {
  ENG_COMPONENT(Ice)

 public:
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mAnimHit;
  eng::Handle<eng::GameObject> mActive;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mAnimBreak;
  eng::Handle<eng::GameObject> mTarget;
  float mActiveTime = 0;
  float mSlowPercent = 0;
  int mMode = 0;
  bool mIsMine = false;
  float mTime = 0;

  void Setting(eng::GameObject* target, float activeTime, float slowPercent, bool isMine);
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

 private:
  void SendState(bool active);
};
