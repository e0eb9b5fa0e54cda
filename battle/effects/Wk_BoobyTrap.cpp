/*
 * Stores the target's position in prev while it rides along, then places a pooled explosion there
 * and hands it mAtk.
 */
#include "battle/effects/Wk_BoobyTrap.h"

#include "battle/board/Board.h"
#include "battle/effects/RecycleCtr.h"
#include "battle/effects/RiderSteps.h"
#include "battle/effects/Wk_BobyBoom.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Wk_BoobyTrap::Play() {
  if (IsPlaying) return;
  time = 0;
  IsPlaying = true;
}

void Wk_BoobyTrap::UpdateObj(float dt) {
  // A lost monster skips the timer and falls straight through to the explosion, at the last stored
  // position.
  if (Monster* m = RiderSteps::Living(mTarget.get())) {
    prev = m->transform().position();
    transform().set_position(prev);
    time += dt;
    if (time <= BOOM_TIME) return;
  }
  Board* b = mBoard.get();
  RecycleCtr* pool = b ? b->recycleCtr.get() : nullptr;
  eng::GameObject* layer = b ? b->GameLayers[1].get() : nullptr;
  // With no board, pool or layer left, the trap ends without an explosion.
  if (eng::GameObject* go = pool && layer ? pool->GetObject(Kind::Wk_BobyBoom) : nullptr)
    if (auto* boom = go->GetComponent<Wk_BobyBoom>()) {
      boom->Init(mAtk);
      go->SetParent(layer, true);
      go->transform().set_position(prev);
      go->SetActive(true);
      boom->Play();
    }
  Stop();
}

void Wk_BoobyTrap::Stop() {
  gameObject()->SetActive(false);
  time = 0;
  IsPlaying = false;
}
