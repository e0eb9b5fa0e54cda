/*
 * UpdateObj runs two clocks, one for the field's life and one for the tick that trigger contacts
 * spend.
 */
#include "battle/effects/Wk_FireFlame40.h"

#include "battle/effects/RiderSteps.h"

using namespace RiderSteps;

void Wk_FireFlame40::Play() {
  if (IsPlaying) return;
  IsPlaying = true;
  Trigger(*this, true);
  Run(mUiSprAni.get());
}

void Wk_FireFlame40::UpdateObj(float dt) {
  Advance(mUiSprAni.get(), dt);
  fiAtkTime += dt;
  time += dt;
  if (time > mActTime) Stop();
}

void Wk_FireFlame40::OnTriggerStay2D(eng::Collider2D* other) {
  if (!IsPlaying || !(fiAtkTime > DELAY_TIME)) return;
  Monster* m = Monster::OnBoardOf(*this, other);
  if (!m) return;
  // The first contact past the tick takes it: three monsters inside share one hit, not three.
  fiAtkTime = 0;
  m->Damage(mAtk, 1);
}

void Wk_FireFlame40::Stop() {
  Hide(mUiSprAni.get());
  Trigger(*this, false);
  IsPlaying = false;
  fiAtkTime = 0;
  time = 0;
}
