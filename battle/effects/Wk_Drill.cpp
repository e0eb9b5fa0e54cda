/*
 * Rides a living monster and hurts it on a repeating timer; Init sets the target before Play.
 */
#include "battle/effects/Wk_Drill.h"

#include "battle/effects/RiderSteps.h"

using namespace RiderSteps;

void Wk_Drill::OnEnable() { transform().localScale = {0, 0, 0}; }

void Wk_Drill::Init(Monster* monster, int attack) {
  mTarger = monster ? monster->gameObject() : nullptr;
  mAtk = attack;
  time = 0;
}

void Wk_Drill::Play() {
  if (IsPlaying) return;
  IsPlaying = true;
  Run(mUi_spr_ani.get());
}

void Wk_Drill::UpdateObj(float dt) {
  Monster* m = Living(mTarger.get());
  if (!m) {
    Stop();
    return;
  }
  time += dt;
  Grow(transform(), time);
  transform().set_position(m->transform().position());
  Advance(mUi_spr_ani.get(), dt);
  if (time > 0.25f) {
    // time also drives Grow, but the scale is already full by now and Grow only adds the missing
    // part, so restarting the clock does not shrink the drill.
    time = 0;
    m->Damage(mAtk, 1);
  }
}

void Wk_Drill::Stop() {
  Hide(mUi_spr_ani.get());
  gameObject()->SetActive(false);
  IsPlaying = false;
}
