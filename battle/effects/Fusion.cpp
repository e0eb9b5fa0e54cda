/*
 * Shows a second picture beside the flash animation and hides it when the animation's index
 * message arrives, or at Stop if that comes first.
 */
#include "battle/effects/Fusion.h"

#include "engine/object/GameObject.h"

void Fusion::Play() {
  if (IsPlaying) return;
  XW_TOOL::Ui_Sprite_Animation_Script* a = uiAni.get();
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
  // The index in the message needs no check, as Play asks for 9 alone.
  if (message != XW_TOOL::Ui_Sprite_Animation_Script::TARGET_INDEX_METHOD_NAME) return false;
  if (auto* s = subImg.get()) s->SetActive(false);
  return true;
}
