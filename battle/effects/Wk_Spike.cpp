/*
 * Grows a spinning spike and hurts monsters through the trigger's stay callback; Play and Stop
 * switch the trigger and the picture together.
 */
#include "battle/effects/Wk_Spike.h"

#include "battle/effects/RiderSteps.h"

using namespace RiderSteps;

void Wk_Spike::OnEnable() { transform().localScale = {0, 0, 0}; }

void Wk_Spike::Play() {
  if (IsPlaying) return;
  time = 0;
  // Starting above the 0.25 s threshold lets the first monster touched be hurt without a wait.
  atkTime = 1;
  IsPlaying = true;
  Trigger(*this, true);
  Show(mSpike.get(), true);
}

void Wk_Spike::UpdateObj(float dt) {
  time += dt;
  atkTime += dt;
  Grow(transform(), time);
  // The turn grows with the time, so the spin speeds up.
  if (eng::GameObject* s = mSpike.get()) s->transform().localRotation += 50.0f * time;
  if (time > LIFE_TIME) Stop();
}

void Wk_Spike::OnTriggerStay2D(eng::Collider2D* other) {
  if (!IsPlaying || !(atkTime > 0.25f)) return;
  Monster* m = Monster::OnBoardOf(*this, other);
  if (!m) return;
  m->Damage(mAtk, 1);
  // The reset is shared, so other monsters inside also wait out this tick.
  atkTime = 0;
}

void Wk_Spike::Stop() {
  IsPlaying = false;
  Trigger(*this, false);
  Show(mSpike.get(), false);
}
