/*
 * Fetches the spike handles in init and reuses them in Boom, which lays an idle one before the
 * standard hit.
 */
#include "turrets/Turret27.h"

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
#include "battle/effects/RecycleCtr.h"
using Kind = Recycle_Obj::OBJ_NAME;

void Turret27::init(Board* b, Tile* t, int infoLevel, int spLevel, int mergeLevel) {
  TurretBase::init(b, t, infoLevel, spLevel, mergeLevel);
  for (auto& slot : mSpikes) {
    auto* spike = FetchEffect<Wk_Spike>(Kind::Spike, position(), 1);
    if (spike) spike->Stop();
    slot = spike;
  }
}

void Turret27::Boom(eng::GameObject* target) {
  Wk_Spike* idle = nullptr;
  // The last idle entry wins; empty or playing ones are passed over, and with none idle no roll is
  // made.
  for (auto& slot : mSpikes)
    if (Wk_Spike* s = slot.get(); s && !s->IsPlaying) idle = s;
  if (idle && RollChance())
    if (Tile* at = RandomPathTile(kPathInnerShort)) {
      idle->transform().set_position(at->transform().position());
      idle->Init(TruncToInt(total_Buff01()));
      idle->Play();
    }
  StandardHit(target);
}
