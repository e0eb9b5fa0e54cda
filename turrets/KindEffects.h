#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"

class TurretBase;

// The pieces the hit skills of the turret kinds are made of: the chance roll, pooled effects
// placed under one of the board's layers, the lightning line between two monsters, and a
// bullet fired from a given point.
namespace kindfx {

using Kind = Recycle_Obj::OBJ_NAME;

// A whole number drawn from 0..99 on the shared random source is below `chance`.
bool Roll(float chance);
// A pooled effect of `kind` under the turret's board layer `layer`, moved to `pos` and shown,
// not yet played (the caller sets it up first). Null when the board or the template is missing.
eng::GameObject* Fetch(TurretBase& t, Kind kind, int layer, eng::Vector3 pos);
template <class T>
T* FetchAs(TurretBase& t, Kind kind, int layer, eng::Vector3 pos) {
  eng::GameObject* go = Fetch(t, kind, layer, pos);
  return go ? go->GetComponent<T>() : nullptr;
}
// Fetch and play at once, for the plain flashes.
void Flash(TurretBase& t, Kind kind, int layer, eng::Vector3 pos);
// A lightning line of `kind` from `from` to `to` on layer 4, in interface coordinates.
void Line(TurretBase& t, Kind kind, eng::Vector3 from, eng::Vector3 to);
// The hit flash of the standard hit at `pos`.
void HitFlash(TurretBase& t, eng::Vector3 pos);
// A pooled bullet under layer 2 at `from`, homing on `target`.
void FireBullet(TurretBase& t, eng::GameObject* target, eng::Vector3 from);

}  // namespace kindfx
