/*
 * Adds a value to a board's tiles for a limited time and takes it back afterwards. Play applies
 * it, UpdateObj counts up to mActTime, and Stop undoes it and leaves the pool.
 */
#include "battle/effects/BoardAura.h"

#include "battle/board/Board.h"
#include "battle/board/Tile.h"
#include "battle/effects/RecycleCtr.h"
#include "engine/object/GameObject.h"

void BoardAura::ApplyAll(int sign) {
  Board* b = mBoard.get();
  if (!b) return;
  for (auto& h : b->GetTiles())
    if (Tile* t = h.get()) Apply(*t, sign);
}

void BoardAura::Play() {
  if (IsPlaying) return;
  time = 0;
  IsPlaying = true;
  ApplyAll(1);
  applied_ = true;
  if (eng::GameObject* p = mParSys.get()) p->SetActive(true);
}

void BoardAura::UpdateObj(float dt) {
  if (!IsPlaying) return;
  time += dt;
  // The comparison is strict, so an aura with duration 0 still lasts until the first update with a
  // positive dt.
  if (time > mActTime) Stop();
}

void BoardAura::Stop() {
  IsPlaying = false;
  // Only what was added is taken back: an aura stopped before it ever played changes nothing.
  if (applied_) ApplyAll(-1);
  // Cleared so that a second Stop does not subtract the value again.
  applied_ = false;
  if (eng::GameObject* p = mParSys.get()) p->SetActive(false);
  eng::GameObject* parent = gameObject()->parent();
  // The pool is looked up on the parent object; without one there, the removal is skipped.
  if (RecycleCtr* pool = parent ? parent->GetComponent<RecycleCtr>() : nullptr) pool->RemoveObject(gameObject());
}
