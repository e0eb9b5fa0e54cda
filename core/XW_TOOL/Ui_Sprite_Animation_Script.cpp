/*
 * Steps through sprite frames, or through bare frame numbers, as the owner feeds time to
 * UpdateSprite. Play starts from the first frame, and a pass that ends either wraps round or tells
 * the target and calls Off.
 */
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"

namespace XW_TOOL {

void Ui_Sprite_Animation_Script::Awake() {
  if (!mImage && mFrameCount <= 0) {
    eng::Image* img = GetComponent<eng::Image>();
    if (!img) img = gameObject()->AddComponent<eng::Image>();
    mImage = img;
  }
}

void Ui_Sprite_Animation_Script::Start() {
  if (isStartPlay) Play(isLoop);
}

void Ui_Sprite_Animation_Script::Show(int index) {
  // An index outside the sprite list leaves the current picture as it is, which is also what lets
  // counted frames pass through here.
  eng::Image* img = mImage.get();
  if (!img || index < 0 || index >= static_cast<int>(mSprites.size())) return;
  img->sprite = mSprites[static_cast<size_t>(index)];
}

void Ui_Sprite_Animation_Script::Play(bool loop) {
  isLoop = loop;
  Play();
}

void Ui_Sprite_Animation_Script::Play() {
  _time = 0;
  mSprIndex = 0;
  Show(0);
  mIsPlaying = true;
}

void Ui_Sprite_Animation_Script::Off() {
  // Without frames, or with an empty first sprite, the object stays active and its state is kept.
  if (frameCount() <= 0 || (!mSprites.empty() && !mSprites[0])) return;
  // Counted frames need no picture: their owner draws them.
  if (!mImage && mFrameCount <= 0) return;
  mIsPlaying = false;
  _time = 0;
  mSprIndex = 0;
  Show(0);
  gameObject()->SetActive(false);
}

void Ui_Sprite_Animation_Script::FreezeImage(int index) {
  Show(index);
  mSprIndex = index;
  mIsPlaying = false;
  _time = 0;
}

void Ui_Sprite_Animation_Script::UpdateSprite(float dt) {
  if (!mIsPlaying) return;
  if (frameCount() <= 0) {
    gameObject()->SetActive(false);
    mIsPlaying = false;
    return;
  }
  _time += mSpeed * dt;
  // At speed 30 and 60 calls a second each call adds 0.5, so the third call makes the step. The
  // time then restarts at zero, so one call moves at most one frame.
  if (!(_time > NEXT_TIME)) return;
  ++mSprIndex;
  if (mSprIndex >= frameCount()) {
    mSprIndex = 0;
    if (!isLoop) {
      eng::GameObject* t = msgTarget.get();
      // The finish message goes out before Off deactivates the object.
      if (t && isFinishMessage && t->activeInHierarchy())
        eng::SendMessage(t, FINISH_METHOD_NAME, static_cast<eng::Object*>(this));
      Off();
      return;
    }
  }
  if (isTargetIndexMessage)
    for (int idx : targetIndexs) {
      // The target is looked up for each index, because a message may have destroyed it.
      eng::GameObject* t = msgTarget.get();
      if (!t) break;
      if (idx == mSprIndex) eng::SendMessage(t, TARGET_INDEX_METHOD_NAME, static_cast<eng::Object*>(this));
    }
  Show(mSprIndex);
  _time = 0;
}

}  // namespace XW_TOOL
