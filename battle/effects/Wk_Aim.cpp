/*
 * Closes in on a target monster, then deals the damage along with a pooled blood effect. Init
 * supplies the target and board before Play starts the clock. Stop deactivates the object and Play
 * does not wake it, so a reuse has to activate it first.
 */
#include "battle/effects/Wk_Aim.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/effects/RecycleCtr.h"
#include "engine/object/GameObject.h"

void Wk_Aim::Init(eng::GameObject* target, Board* board) {
  mTarget = target;
  mBoard = board;
}

void Wk_Aim::Play() {
  if (IsPlaying) return;
  time = 0;
  IsPlaying = true;
}

void Wk_Aim::UpdateObj(float dt) {
  if (!IsPlaying) return;
  eng::GameObject* go = mTarget.get();
  Monster* m = go && !go->IsDestroyRequested() ? go->GetComponent<Monster>() : nullptr;
  if (!m || m->mIsDeath) {
    Stop();
    return;
  }
  time += dt;
  eng::Vector3 at = transform().position();
  eng::Vector3 to = go->transform().position();
  // k is a share of the distance left; once it stays at 1 the mark follows a moving monster
  // exactly.
  float k = std::clamp(time, 0.0f, 1.0f);
  transform().set_position({at.x + (to.x - at.x) * k, at.y + (to.y - at.y) * k, 0});
  if (time <= 1.2f) return;
  Board* b = mBoard.get();
  // Without a board or pool the blood is skipped, but the damage below still lands.
  if (RecycleCtr* pool = b ? b->recycleCtr.get() : nullptr)
    if (eng::GameObject* blood = pool->GetObject(Recycle_Obj::OBJ_NAME::Blood)) {
      if (b->GameLayers[1]) blood->SetParent(b->GameLayers[1].get(), true);
      blood->transform().set_position(to);
      blood->SetActive(true);
      if (auto* r = blood->GetComponent<Recycle_Obj>()) r->Play();
    }
  m->Damage(m->mHp, 1);
  Stop();
}

void Wk_Aim::Stop() {
  time = 0;
  IsPlaying = false;
  gameObject()->SetActive(false);
}
