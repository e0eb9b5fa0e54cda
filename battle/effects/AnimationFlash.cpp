/*
 * Runs an animation once: Play shows and starts it, UpdateObj advances it and calls Stop as soon
 * as it is no longer playing.
 */
#include "battle/effects/AnimationFlash.h"

#include "engine/object/GameObject.h"

void AnimationFlash::Play() {
  if (IsPlaying) return;
  if (XW_TOOL::Ui_Sprite_Animation_Script* a = uiAni.get()) {
    a->gameObject()->SetActive(true);
    a->Play();
  }
  IsPlaying = true;
}

void AnimationFlash::UpdateObj(float dt) {
  XW_TOOL::Ui_Sprite_Animation_Script* a = uiAni.get();
  if (a) a->UpdateSprite(dt);
  // A lost animation also ends the effect, so IsPlaying cannot stay set with nothing to play.
  if (!a || !a->isPlaying()) Stop();
}

void AnimationFlash::Stop() {
  if (XW_TOOL::Ui_Sprite_Animation_Script* a = uiAni.get()) {
    a->Stop();
    a->Off();
  }
  IsPlaying = false;
}
