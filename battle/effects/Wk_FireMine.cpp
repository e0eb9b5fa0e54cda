/*
 * Waits for a monster's touch, then lays a chain of fire and explosion pairs along the path. Init
 * sets the values and Play opens the trigger; a touch sets isAct, and from then on UpdateObj
 * counts DELAY_TIME and calls SetPair. Stop clears isAct, so further updates place nothing.
 */
#include "battle/effects/Wk_FireMine.h"

#include "battle/board/Board.h"
#include "battle/board/Tile.h"
#include "battle/effects/ExplosionFlash.h"
#include "battle/effects/RecycleCtr.h"
#include "battle/effects/RiderSteps.h"
#include "battle/effects/Wk_FireFlame40.h"

using namespace RiderSteps;
using Kind = Recycle_Obj::OBJ_NAME;

void Wk_FireMine::OnEnable() { transform().localScale = {0, 0, 0}; }

void Wk_FireMine::Init(Board* board, int idx, int boomAtk, int flameAtk, float actTime) {
  mBoard = board;
  mBoomAtk = boomAtk;
  mFlameAtk = flameAtk;
  moveIndex = idx;
  flameIndex = idx;
  mActTime = actTime;
  isAct = false;
  time = 0;
  flameCnt = 0;
}

void Wk_FireMine::Play() {
  if (IsPlaying) return;
  Trigger(*this, true);
  IsPlaying = true;
  Run(mUiAni.get());
}

void Wk_FireMine::OnTriggerEnter2D(eng::Collider2D* other) {
  // The trigger stays on until Stop, so isAct is what keeps later contacts from acting.
  if (!IsPlaying || isAct || !Monster::OnBoardOf(*this, other)) return;
  Hide(mUiAni.get());
  isAct = true;
}

// A fire field and an explosion on path point `flameIndex`, both under drawing layer 1.
void Wk_FireMine::SetPair() {
  Board* b = mBoard.get();
  RecycleCtr* pool = b ? b->recycleCtr.get() : nullptr;
  // An index off the path places nothing, but the countdown in UpdateObj carries on.
  if (!pool || flameIndex < 0 || flameIndex >= static_cast<int>(b->listMove.size())) return;
  Tile* at = b->listMove[flameIndex].get();
  eng::GameObject* layer = b->GameLayers[1].get();
  if (!at || !layer) return;
  auto place = [&](Kind kind) -> eng::GameObject* {
    eng::GameObject* go = pool->GetObject(kind);
    if (!go) return nullptr;
    go->SetParent(layer, true);
    go->transform().set_position(at->transform().position());
    go->SetActive(true);
    return go;
  };
  if (auto* go = place(Kind::FireFlame40))
    if (auto* f = go->GetComponent<Wk_FireFlame40>()) {
      f->Init(mFlameAtk, mActTime);
      f->Play();
    }
  if (auto* go = place(Kind::Fire_Explosion))
    if (auto* e = go->GetComponent<ExplosionFlash>()) {
      e->Init(mBoomAtk);
      e->Play();
    }
}

void Wk_FireMine::UpdateObj(float dt) {
  Grow(transform(), sizeTime);
  sizeTime += dt;
  Advance(mUiAni.get(), dt);
  if (!isAct) return;
  time += dt;
  if (!(time > DELAY_TIME)) return;
  SetPair();
  time = 0;
  // Tested after the pair is placed and before the count goes up, so five pairs are possible: from
  // point 10 they land on 10, 9, 8, 7 and 6, the last with flameCnt at 4. From point 1 the chain
  // ends after 1 and 0.
  if (flameCnt > MAX_FLAME_COUNT) {
    Stop();
    return;
  }
  flameIndex -= 1;
  if (flameIndex < 0) {
    Stop();
    flameIndex = 0;
  } else {
    flameCnt += 1;
  }
}

void Wk_FireMine::Stop() {
  time = 0;
  isAct = false;
  Trigger(*this, false);
  Hide(mUiAni.get());
  IsPlaying = false;
}
