#include "battle/effects/Hit_Bullet.h"

#include "battle/BattleHost.h"

void Hit_Bullet::Play() {
  if (IsPlaying) return;
  if (BattleHost* host = BattleHost::Current()) host->PlayEffect(BattleClip::BulletHit, 1, false);
  AnimationFlash::Play();
}
