#pragma once
#include "battle/board/Board.h"
#include "battle/effects/RecycleCtr.h"
#include "engine/object/GameObject.h"

// A blood flash from the board's pool at `at` under drawing layer `layer`, played.
inline void PlayBloodAt(Board* b, eng::Vector3 at, int layer) {
  RecycleCtr* pool = b ? b->recycleCtr.get() : nullptr;
  eng::GameObject* go = pool ? pool->GetObject(Recycle_Obj::OBJ_NAME::Blood) : nullptr;
  if (!go) return;
  if (eng::GameObject* l = b->GameLayers[layer].get()) go->SetParent(l);
  go->transform().set_position(at);
  go->SetActive(true);
  if (auto* r = go->GetComponent<Recycle_Obj>()) r->Play();
}
