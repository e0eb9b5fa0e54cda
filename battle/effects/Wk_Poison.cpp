/*
 * Follows a poisoned monster and hurts it at intervals. Init marks the monster, Play starts the
 * visuals, and Stop clears the mark and both clocks, whichever condition ended it.
 */
#include "battle/effects/Wk_Poison.h"

#include "battle/effects/RiderSteps.h"

using namespace RiderSteps;

void Wk_Poison::Init(int atk, float activeTime, eng::GameObject* target) {
  attack = atk;
  actTime = activeTime;
  mTarget = target;
  if (Monster* m = Living(target)) m->isPoison = true;
}

void Wk_Poison::Play() {
  if (!Living(mTarget.get()) || IsPlaying) return;
  Run(uiAni.get());
  Show(subImg.get(), true);
  IsPlaying = true;
}

void Wk_Poison::UpdateObj(float dt) {
  if (Monster* m = Living(mTarget.get())) {
    transform().set_position(m->transform().position());
    Advance(uiAni.get(), dt);
    time += dt;
    atkTime += dt;
    // The surplus is dropped: with a dt of 0.1 the first hit comes on the third update, at 0.3 s.
    if (atkTime > 0.25f) {
      m->Damage(attack, 1);
      atkTime = 0;
    }
    XW_TOOL::Ui_Sprite_Animation_Script* a = uiAni.get();
    // The hit above may have killed it; then the poison ends now.
    if (Living(mTarget.get()) && time <= actTime && a && a->isPlaying()) return;
  }
  Stop();
}

void Wk_Poison::Stop() {
  Hide(uiAni.get());
  IsPlaying = false;
  time = 0;
  atkTime = 0;
  Show(subImg.get(), false);
  if (Monster* m = Living(mTarget.get())) m->isPoison = false;
}
