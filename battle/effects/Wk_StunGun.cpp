/*
 * Flies a fist to a monster, then holds the monster still while the stun animation plays over it.
 * UpdateObj drives it all from one clock, and Stop hides the pictures at the end.
 */
#include "battle/effects/Wk_StunGun.h"

#include <algorithm>

#include "battle/effects/RiderSteps.h"
#include "core/Etc.h"
#include "engine/time/Time.h"

using namespace RiderSteps;

void Wk_StunGun::Play() {
  if (IsPlaying) return;
  time = 0;
  IsPlaying = true;
  Show(mPunch.get(), true);
  isAttack = false;
  mOri = transform().position();
  if (Monster* m = Living(mTarget.get())) targetPos = m->transform().position();
  aniState = 0;
  Hide(m_AniBoom.get());
  Hide(m_AniStun.get());
}

void Wk_StunGun::UpdateObj(float dt) {
  Advance(m_AniBoom.get(), dt);
  Advance(m_AniStun.get(), dt);
  Monster* m = Living(mTarget.get());
  if (m) targetPos = m->transform().position();
  time += eng::Time::fixedUnscaledDeltaTime();
  // The whole flight would take a third of a second; at the hit time of 0.28 s, k is 0.84.
  float k = std::clamp(3.0f * time, 0.0f, 1.0f);
  eng::Vector3 at = mOri + (targetPos - mOri) * k;
  transform().set_position(at);
  transform().set_rotation(Etc::GetTargetEulerAngles(at, targetPos).z);
  if (aniState == 1) {
    Run(m_AniBoom.get());
    Run(m_AniStun.get());
    aniState = 2;
  }
  if (aniState == 2) {
    // Once the stun has begun, losing the target ends the effect at once.
    if (!m) {
      Stop();
      return;
    }
    if (auto* s = m_AniStun.get()) s->transform().set_position(targetPos + eng::Vector3{0, 10, 0});
  }
  if (time <= HIT_TIME) return;
  Show(mPunch.get(), false);
  if (m) {
    if (!isAttack) {
      aniState = 1;
      m->Damage(mAtk, 1);
      isAttack = true;
    }
    // Set again on each step of the hold, until the release below.
    m->isStop = true;
  } else if (time > mStunTime + 1) {
    // Reached only when the target was lost before the hit landed.
    Stop();
    return;
  }
  if (time > mStunTime + HIT_TIME) {
    if (Monster* held = Living(mTarget.get())) held->isStop = false;
    Stop();
  }
}

void Wk_StunGun::Stop() {
  IsPlaying = false;
  time = 0;
  Show(mPunch.get(), false);
  Hide(m_AniBoom.get());
  Hide(m_AniStun.get());
}
