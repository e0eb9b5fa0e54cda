/*
 * Drives a one-shot effect from its animation: Play starts it, each UpdateObj advances it, and
 * Stop hides it when the animation ends or is missing.
 */
#include "battle/AnimationFlash.h"

#include "engine/object/GameObject.h"

void AnimationFlash::Play() {
  if (IsPlaying) return;
  if (EffectAnimation* a = uiAni.get()) {
    a->gameObject()->SetActive(true);
    a->Play();
  }
  IsPlaying = true;
}

void AnimationFlash::UpdateObj(float dt) {
  EffectAnimation* a = uiAni.get();
  if (a) a->UpdateSprite(dt);
  if (!a || !a->isPlaying()) Stop();
}

void AnimationFlash::Stop() {
  if (EffectAnimation* a = uiAni.get()) {
    a->Stop();
    a->Off();
  }
  IsPlaying = false;
}
