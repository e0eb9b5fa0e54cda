#pragma once
#include "battle/board/Board.h"
#include "core/Etc.h"
#include "turrets/TurretBase.h"

// Puts a pooled effect of `kind` on path point `a` of the turret's board under drawing layer
// `layer`, turned to face path point `face`; null when the board or the pool cannot give one.
template <class T>
T* PlaceOnPath(const TurretBase& turret, Recycle_Obj::OBJ_NAME kind, int layer, int a, int face) {
  Board* b = turret.board.get();
  if (!b || a < 0 || a >= static_cast<int>(b->listMove.size())) return nullptr;
  Tile* at = b->listMove[static_cast<size_t>(a)].get();
  if (!at) return nullptr;
  T* e = turret.FetchEffect<T>(kind, at->transform().position(), layer);
  if (!e) return nullptr;
  if (face >= 0 && face < static_cast<int>(b->listMove.size()))
    if (Tile* f = b->listMove[static_cast<size_t>(face)].get())
      e->transform().set_rotation(Etc::GetTargetEulerAngles(e->transform().position(), f->transform().position()).z);
  return e;
}
