/*
 * Shows, hides and steps a one-shot flash animation. IsPlaying gates the stepping, and a missing
 * animation is simply skipped.
 */
#include "turrets/FireAction.h"

#include "battle/EffectAnimation.h"
#include "engine/object/GameObject.h"

void FireAction::Play() {
  IsPlaying = true;
  gameObject()->SetActive(true);
  if (EffectAnimation* a = mSpriteAni.get()) {
    a->isLoop = false;
    a->gameObject()->SetActive(true);
    a->Play();
  }
}

void FireAction::Stop() {
  IsPlaying = false;
  if (EffectAnimation* a = mSpriteAni.get()) {
    a->Stop();
    // Hides only the animation's object; this component's own object stays active.
    a->gameObject()->SetActive(false);
  }
}

void FireAction::UpdateAction(float dt) {
  if (!IsPlaying) return;
  if (EffectAnimation* a = mSpriteAni.get()) a->UpdateSprite(dt);
}
