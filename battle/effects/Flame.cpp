/*
 * Follows a monster and damages it at intervals, with its isFlame mark set from Play to Stop.
 * Setting has to run before Play, since Play marks the target it finds in mTarget.
 */
#include "battle/effects/Flame.h"

#include "battle/board/Monster.h"
#include "engine/object/GameObject.h"

namespace {
Monster* Alive(eng::GameObject* go) {
  if (!go || go->IsDestroyRequested()) return nullptr;
  return go->GetComponent<Monster>();
}
}  // namespace

void Flame::Setting(eng::GameObject* target, float activeTime, int attack) {
  mTarget = target;
  mActiveTime = activeTime;
  mAttack = attack;
}

void Flame::Play() {
  if (IsPlaying) return;
  mTime = 0;
  mAttackTime = 0;
  IsPlaying = true;
  if (XW_TOOL::Ui_Sprite_Animation_Script* a = mAnim.get()) {
    a->gameObject()->SetActive(true);
    a->Play(true);
  }
  if (Monster* m = Alive(mTarget.get())) m->isFlame = true;
}

void Flame::UpdateObj(float dt) {
  Monster* m = Alive(mTarget.get());
  if (!m) {
    Stop();
    return;
  }
  transform().set_position(m->transform().position());
  mTime += dt;
  mAttackTime += dt;
  if (XW_TOOL::Ui_Sprite_Animation_Script* a = mAnim.get()) a->UpdateSprite(dt);
  if (mAttackTime > 0.25f) {
    // The remainder is dropped, not carried over: with 0.1 s steps the sum passes 0.25 at 0.3, so
    // hits land every third step.
    mAttackTime = 0;
    m->Damage(mAttack, 1);
  }
  if (mTime > mActiveTime) Stop();
}

void Flame::Stop() {
  IsPlaying = false;
  if (XW_TOOL::Ui_Sprite_Animation_Script* a = mAnim.get()) {
    a->Stop();
    a->Off();
  }
  // Looked up afresh because Stop also runs when the target is already gone.
  if (Monster* m = Alive(mTarget.get())) m->isFlame = false;
}
