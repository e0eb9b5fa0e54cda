/*
 * Plays a forming stage with the trigger off and turns to the damaging stage when a FINISH message
 * arrives. UpdateObj runs the life and tick clocks; trigger contacts spend the tick.
 */
#include "battle/effects/Wk_SmokeGas.h"

#include "battle/effects/RiderSteps.h"

using namespace RiderSteps;

void Wk_SmokeGas::OnEnable() { transform().localScale = {0, 0, 0}; }

void Wk_SmokeGas::Play() {
  if (IsPlaying) return;
  IsPlaying = true;
  time = 0;
  // Already past the 0.25 s tick, so the first contact after forming hurts at once.
  atkTime = 1;
  Run(mGasStart.get());
  Trigger(*this, false);
}

bool Wk_SmokeGas::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != XW_TOOL::Ui_Sprite_Animation_Script::FINISH_METHOD_NAME) return false;
  if (!IsPlaying) return true;
  // The sender is not checked, so a FINISH from the idle animation also lands here and restarts
  // it.
  Hide(mGasStart.get());
  Run(mGasIdle.get());
  Trigger(*this, true);
  return true;
}

void Wk_SmokeGas::UpdateObj(float dt) {
  Grow(transform(), time);
  Advance(mGasStart.get(), dt);
  Advance(mGasIdle.get(), dt);
  time += dt;
  atkTime += dt;
  if (time > mActTime) Stop();
}

void Wk_SmokeGas::OnTriggerStay2D(eng::Collider2D* other) {
  if (!IsPlaying || !(atkTime > 0.25f)) return;
  Monster* m = Monster::OnBoardOf(*this, other);
  if (!m) return;
  m->Damage(mAtk, 1);
  atkTime = 0;
}

void Wk_SmokeGas::Stop() {
  IsPlaying = false;
  Hide(mGasStart.get());
  Hide(mGasIdle.get());
  time = 0;
  atkTime = 0;
  Trigger(*this, false);
}
