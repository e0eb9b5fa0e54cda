/*
 * Shows a second picture beside the flash animation and hides it early. Play makes this object the
 * animation's message target for frame 9; OnMessage hides the picture then, and Stop hides it in
 * any case.
 */
#include "battle/Fusion.h"

#include "engine/object/GameObject.h"

void Fusion::Play() {
  if (IsPlaying) return;
  EffectAnimation* a = uiAni.get();
  if (a) {
    a->gameObject()->SetActive(true);
    a->msgTarget = gameObject();
    a->isTargetIndexMessage = true;
    a->targetIndexs = {9};
    a->Play();
  }
  if (auto* s = subImg.get()) s->SetActive(true);
  IsPlaying = true;
}

void Fusion::Stop() {
  AnimationFlash::Stop();
  if (auto* s = subImg.get()) s->SetActive(false);
}

bool Fusion::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != EffectAnimation::TARGET_INDEX_METHOD_NAME) return false;
  if (auto* s = subImg.get()) s->SetActive(false);
  return true;
}
