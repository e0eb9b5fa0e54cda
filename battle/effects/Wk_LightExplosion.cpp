/*
 * Damages the whole board once during a timed flash, then takes itself out of the pool.
 */
#include "battle/effects/Wk_LightExplosion.h"

#include "battle/board/Board.h"
#include "battle/effects/RecycleCtr.h"
#include "engine/object/GameObject.h"

void Wk_LightExplosion::Init(Board* board, int atk) {
  mBoard = board;
  mAtk = atk;
}

void Wk_LightExplosion::Play() {
  if (IsPlaying) return;
  time = 0;
  IsPlaying = true;
  if (eng::GameObject* p = mParSys.get()) p->SetActive(true);
  isAtk = false;
}

void Wk_LightExplosion::UpdateObj(float dt) {
  if (!IsPlaying) return;
  time += dt;
  // time stays above 0.8 until the end, so isAtk keeps the hit to one per Play.
  if (!isAtk && time > 0.8f) {
    if (Board* b = mBoard.get()) b->SetMobDamage(mAtk, 1);
    isAtk = true;
  }
  if (time > 2.0f) Stop();
}

void Wk_LightExplosion::Stop() {
  IsPlaying = false;
  gameObject()->SetActive(false);
  eng::GameObject* parent = gameObject()->parent();
  // The pool is looked up on the parent; without a RecycleCtr there the object is just
  // deactivated.
  if (RecycleCtr* pool = parent ? parent->GetComponent<RecycleCtr>() : nullptr) pool->RemoveObject(gameObject());
}
