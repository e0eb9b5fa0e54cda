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
  if (auto* img = mImgBullet.get()) img->SetActive(true);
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
    if (auto* img = mImgBullet.get()) img->SetActive(false);
    Stop();
    return;
  }
  mTime += mSpeed * dt;
  eng::Vector2 to = target->transform().position();
  eng::Vector2 d = to - mStartPosition;
  float len = d.magnitude();
  eng::Vector2 pos = len <= mTime || len <= 0 ? to : mStartPosition + d * (mTime / len);
  transform().set_position({pos.x, pos.y, 0});
  if ((to - pos).magnitude() < kHitDistance) {
    turret->Boom(target);
    if (auto* img = mImgBullet.get()) img->SetActive(false);
    Stop();
  }
}

void Bullet::Stop() {
  mTarget = nullptr;
  mTurret = nullptr;
  IsPlaying = false;
}
