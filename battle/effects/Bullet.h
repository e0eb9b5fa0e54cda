#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "engine/core/Math.h"
#include "engine/object/Handle.h"

class BoardTurret;

// A turret's homing shot: it flies from the turret toward the target's current position and
// calls the turret's Boom when it arrives; a lost turret or target ends it without a hit.
class Bullet : public Recycle_Obj {
  ENG_COMPONENT(Bullet)

 public:
  static constexpr float kHitDistance = 1.0f;

  eng::Handle<eng::GameObject> mImgBullet;
  eng::Handle<eng::GameObject> mTarget;
  eng::Handle<BoardTurret> mTurret;
  eng::Vector2 mStartPosition{};
  float mSpeed = 1500;
  float mTime = 0;

  void Init(eng::GameObject* target, BoardTurret* turret);
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;

 private:
  void ShowImage(bool shown);
};
