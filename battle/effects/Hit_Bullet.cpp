#include "battle/effects/Hit_Bullet.h"

#include "battle/BattleHost.h"

void Hit_Bullet::Play() {
  // An unseen battle shows no hit flash: it only draws, so it stays free in its pool.
  if (IsPlaying || BattleHost::Unseen()) return;
  if (BattleHost* host = BattleHost::Current()) host->PlayEffect(BattleClip::BulletHit, 1, false);
  AnimationFlash::Play();
}
