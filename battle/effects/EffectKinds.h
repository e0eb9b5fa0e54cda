#pragma once
#include <array>

#include "battle/effects/Recycle_Obj.h"

class EffectParts;

// One slot of the effect table: the pool kind, its name (the key of its template section) and
// the function that adds the effect's component and parts to a template object. A slot without
// a function has no effect class yet; the pool then has no template for it.
struct EffectKind {
  Recycle_Obj::OBJ_NAME kind = Recycle_Obj::OBJ_NAME::Bullet;
  const char* name = "";
  Recycle_Obj* (*make)(EffectParts& parts) = nullptr;

  bool built() const { return make != nullptr; }
};

// The table of the pool's effect slots, in the order of Recycle_Obj::OBJ_NAME; the one place
// that knows every effect class. Adding an effect is its class plus its row.
namespace EffectKinds {
const std::array<EffectKind, Recycle_Obj::kKindCount>& All();
const EffectKind& Of(Recycle_Obj::OBJ_NAME kind);
}  // namespace EffectKinds
