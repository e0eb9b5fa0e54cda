/*
 * Runs one pass of a sprite animation: Play shows and starts it, UpdateObj advances it and calls
 * Stop as soon as it no longer plays or its object is gone.
 */
#include "battle/effects/Wk_Summont2.h"

#include "engine/object/GameObject.h"

void Wk_Summont2::Play() {
  if (IsPlaying) return;
  IsPlaying = true;
  if (XW_TOOL::Ui_Sprite_Animation_Script* a = mUiSprAni.get()) {
    a->gameObject()->SetActive(true);
    a->Play();
  }
}

void Wk_Summont2::UpdateObj(float dt) {
  XW_TOOL::Ui_Sprite_Animation_Script* a = mUiSprAni.get();
  if (a) a->UpdateSprite(dt);
  if (!a || !a->isPlaying()) Stop();
}

void Wk_Summont2::Stop() {
  if (XW_TOOL::Ui_Sprite_Animation_Script* a = mUiSprAni.get()) {
    a->Stop();
    a->gameObject()->SetActive(false);
  }
  IsPlaying = false;
}
