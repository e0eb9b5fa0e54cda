/*
 * Steps a frame index through an effect's animation. Play rewinds, UpdateSprite gathers scaled
 * time and sends the messages, and a pass without loop ends in Off, which deactivates the object.
 */
#include "battle/EffectAnimation.h"

#include <cmath>

#include "engine/object/GameObject.h"

void EffectAnimation::Start() {
  if (isStartPlay) Play(isLoop);
}

void EffectAnimation::Play(bool loop) {
  isLoop = loop;
  Play();
}

void EffectAnimation::Play() {
  _time = 0;
  mSprIndex = 0;
  mIsPlaying = true;
}

// Without frames this changes nothing; UpdateSprite handles that case itself.
void EffectAnimation::Off() {
  if (frameCount <= 0) return;
  mIsPlaying = false;
  _time = 0;
  mSprIndex = 0;
  gameObject()->SetActive(false);
}

void EffectAnimation::FreezeImage(int index) {
  mSprIndex = index;
  mIsPlaying = false;
  _time = 0;
}

void EffectAnimation::UpdateSprite(float dt) {
  if (!mIsPlaying) return;
  if (frameCount <= 0) {
    gameObject()->SetActive(false);
    mIsPlaying = false;
    return;
  }
  _time += mSpeed * dt;
  if (!(_time > 1.0f)) return;
  ++mSprIndex;
  if (mSprIndex >= frameCount) {
    mSprIndex = 0;
    if (!isLoop) {
      // The finish message goes out before Off, while this object is still active and sprIndex
      // reads 0.
      eng::GameObject* target = msgTarget.get();
      if (target && isFinishMessage && target->activeSelf())
        eng::SendMessage(target, FINISH_METHOD_NAME, static_cast<eng::Object*>(this));
      Off();
      return;
    }
  }
  if (isTargetIndexMessage) {
    for (int idx : targetIndexs) {
      eng::GameObject* target = msgTarget.get();
      if (!target) break;
      if (idx == mSprIndex) eng::SendMessage(target, TARGET_INDEX_METHOD_NAME, static_cast<eng::Object*>(this));
    }
  }
  _time = 0;
}

float EffectAnimation::PassSeconds(float step) const {
  if (mSpeed <= 0 || step <= 0) return INFINITY;
  // The time must exceed 1, hence the extra step: speed 1 and step 0.25 need 5 steps a frame, so 3
  // frames last 3.75 seconds.
  int stepsPerFrame = static_cast<int>(std::floor(1.0f / (mSpeed * step))) + 1;
  return stepsPerFrame * step * frameCount;
}
