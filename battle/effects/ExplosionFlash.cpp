/*
 * Plays an explosion animation with the trigger on from Play to Stop, so overlap callbacks in that
 * window deal attack damage. UpdateObj advances the animation and ends the effect once it is no
 * longer playing.
 */
#include "battle/effects/ExplosionFlash.h"

#include "battle/board/Monster.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

// Whatever shape the template data gives the trigger.
void ExplosionFlash::SetTrigger(bool on) {
  if (auto* c = GetComponent<eng::Collider2D>()) c->set_enabled(on);
}

void ExplosionFlash::Play() {
  if (IsPlaying) return;
  if (XW_TOOL::Ui_Sprite_Animation_Script* a = uiAni.get()) {
    a->gameObject()->SetActive(true);
    a->Play();
  }
  SetTrigger(true);
  IsPlaying = true;
}

void ExplosionFlash::UpdateObj(float dt) {
  XW_TOOL::Ui_Sprite_Animation_Script* a = uiAni.get();
  if (a) a->UpdateSprite(dt);
  // With no animation the first update stops the flash, so it can't stay busy with its trigger on.
  if (!a || !a->isPlaying()) Stop();
}

void ExplosionFlash::Stop() {
  if (XW_TOOL::Ui_Sprite_Animation_Script* a = uiAni.get()) {
    a->Stop();
    a->Off();
  }
  IsPlaying = false;
  SetTrigger(false);
}

void ExplosionFlash::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!IsPlaying) return;
  if (Monster* m = Monster::OnBoardOf(*this, other)) m->Damage(attack, 1);
}
