#pragma once
#include <vector>

#include "battle/effects/Recycle_Obj.h"
#include "engine/object/Handle.h"

class Monster;
namespace XW_TOOL {
class Ui_Sprite_Animation_Script;
}
namespace eng {
class Collider2D;
}

// What the magnet, the belt and the barricades share: for their active time they stop every
// monster that walks into them and let the held ones go when they end. The ones that report
// to the opponent send each hold and release as a move-stop message.
class PathBlocker : public Recycle_Obj {
 public:
  std::vector<eng::Handle<Monster>> mListMob;
  float time = 0;
  float mActTime = 0;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> uiAni;
  eng::Handle<eng::GameObject> mMagnet;  // the picture
  bool mIsMine = false;

  void Play() override;
  void Stop() override;
  void UpdateObj(float dt) override;
  void OnEnable() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

 protected:
  // Whether holds and releases go to the opponent.
  virtual bool Reports() const { return mIsMine; }
  // Whether the effect grows in from nothing when it starts.
  virtual bool PopsIn() const { return true; }
  // Runs each step before the time check, with the held monsters listed.
  virtual void OnHoldStep(float /*dt*/) {}
  virtual void OnPlay() {}

 private:
  void SendHold(const Monster& m, bool isStop) const;
  void SetTrigger(bool on);
};
