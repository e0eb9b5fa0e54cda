/*
 * Flies a shot in a straight line from its stored start toward wherever the target is now. Init
 * sets the target and start, Play sets the speed, and UpdateObj moves the shot and reports the hit
 * to the turret. An unseen battle runs the same flight in numbers only, without moving the object.
 */
#include "battle/effects/Bullet.h"

#include "battle/BattleHost.h"
#include "battle/board/Alive.h"
#include "battle/board/BoardTurret.h"
#include "engine/object/GameObject.h"

void Bullet::Init(eng::GameObject* target, BoardTurret* turret) {
  mTarget = target;
  mTurret = turret;
  if (turret) mStartPosition = turret->transform().position();
  mTime = 0;
  ShowImage(true);
}

void Bullet::ShowImage(bool shown) {
  // Only drawing reads the shot's object and its picture, so an unseen battle leaves both be.
  if (BattleHost::Unseen()) return;
  if (auto* img = mImgBullet.get()) img->SetActive(shown);
}

void Bullet::Play() {
  if (IsPlaying) return;
  BattleHost* host = BattleHost::Current();
  if (host) host->PlayEffect(BattleClip::BulletFire, 1, false);
  mSpeed = (host ? host->OneTileSizePer : 1) * 1500;
  IsPlaying = true;
}

void Bullet::UpdateObj(float dt) {
  BoardTurret* turret = mTurret.get();
  eng::GameObject* target = mTarget.get();
  if (IsGone(turret) || !target || target->IsDestroyRequested()) {
    ShowImage(false);
    Stop();
    return;
  }
  // Holds the distance flown, not seconds: at speed 1500 a dt of 0.02 adds 30.
  mTime += mSpeed * dt;
  eng::Vector2 to = target->transform().position();
  eng::Vector2 d = to - mStartPosition;
  float len = d.magnitude();
  // Worked out afresh from the start each time: with the target 100 away and 30 flown, the shot is
  // 30% along the line. Once the distance is covered, or is zero, it lands on the target, which
  // also avoids dividing by zero.
  eng::Vector2 pos = len <= mTime || len <= 0 ? to : mStartPosition + d * (mTime / len);
  if (!BattleHost::Unseen()) transform().set_position({pos.x, pos.y, 0});
  if ((to - pos).magnitude() < kHitDistance) {
    turret->Boom(target);
    ShowImage(false);
    Stop();
  }
}

void Bullet::Stop() {
  mTarget = nullptr;
  mTurret = nullptr;
  IsPlaying = false;
}
