#include "battle/effects/ExplosionFlash.h"

#include "battle/board/Monster.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"

void ExplosionFlash::SetTrigger(bool on) {
  if (auto* c = GetComponent<eng::CircleCollider2D>()) c->set_enabled(on);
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
  if (!IsPlaying || !other || !other->gameObject()->CompareTag("MONSTER")) return;
  if (Monster* m = other->GetComponent<Monster>()) m->Damage(attack, 1);
}
