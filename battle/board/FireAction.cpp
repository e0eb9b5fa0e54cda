/*
 * Shows one flash by switching on a sprite animation's object, feeding it frames from UpdateAction
 * while IsPlaying is set, and switching it off again in Stop.
 */
#include "battle/board/FireAction.h"

#include "battle/BattleHost.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/GameObject.h"

void FireAction::Play() {
  // An unseen battle shows no flash; it only draws and never changes the battle.
  if (BattleHost::Unseen()) return;
  IsPlaying = true;
  gameObject()->SetActive(true);
  if (XW_TOOL::Ui_Sprite_Animation_Script* a = mSpriteAni.get()) {
    a->isLoop = false;
    a->gameObject()->SetActive(true);
    a->Play();
  }
}

// Only the animation's object is hidden; the object Play activated for this component stays
// active.
void FireAction::Stop() {
  IsPlaying = false;
  if (XW_TOOL::Ui_Sprite_Animation_Script* a = mSpriteAni.get()) {
    a->Stop();
    a->gameObject()->SetActive(false);
  }
}

void FireAction::UpdateAction(float dt) {
  if (!IsPlaying) return;
  if (XW_TOOL::Ui_Sprite_Animation_Script* a = mSpriteAni.get()) a->UpdateSprite(dt);
}
