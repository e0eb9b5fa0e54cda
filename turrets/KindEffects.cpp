/*
 * Builds hit effects for a turret out of its board's pool. Fetch takes an object, parents, places
 * and shows it; the other helpers look up the component they need on it, set it up and play it.
 * When the board, pool, object or component is missing they return without an effect.
 */
#include "turrets/KindEffects.h"

#include "battle/BattleHost.h"
#include "battle/board/Board.h"
#include "battle/effects/Bullet.h"
#include "battle/effects/Line_Spark.h"
#include "battle/effects/RecycleCtr.h"
#include "core/Etc.h"
#include "engine/core/Random.h"
#include "turrets/TurretBase.h"

namespace kindfx {

// A chance of 30 passes on draws 0 to 29; 0 never passes and 100 always does. Each call uses up a
// draw, even when the outcome is certain.
bool Roll(float chance) { return static_cast<float>(eng::Random::Range(0, 100)) < chance; }

eng::GameObject* Fetch(TurretBase& t, Kind kind, int layer, eng::Vector3 pos) {
  Board* b = t.board.get();
  RecycleCtr* pool = b ? b->recycleCtr.get() : nullptr;
  eng::GameObject* go = pool ? pool->GetObject(kind) : nullptr;
  if (!go) return nullptr;
  // A layer outside the list, such as -1, leaves the object under the parent it already has.
  if (layer >= 0 && layer < static_cast<int>(b->GameLayers.size()))
    if (eng::GameObject* l = b->GameLayers[layer].get()) go->SetParent(l);
  go->transform().set_position(pos);
  go->SetActive(true);
  return go;
}

void Flash(TurretBase& t, Kind kind, int layer, eng::Vector3 pos) {
  if (auto* r = FetchAs<Recycle_Obj>(t, kind, layer, pos)) r->Play();
}

void Line(TurretBase& t, Kind kind, eng::Vector3 from, eng::Vector3 to) {
  BattleHost* host = BattleHost::Current();
  eng::Vector2 size = host ? host->GetUISizeDelta() : eng::Vector2{720, 1280};
  auto* line = FetchAs<Line_Spark>(t, kind, 4, {0, 0, 0});
  if (!line) return;
  line->Setting({Etc::ConverterPointWorldToUi(size, from), Etc::ConverterPointWorldToUi(size, to)}, 1);
  line->Play();
}

void HitFlash(TurretBase& t, eng::Vector3 pos) { Flash(t, Kind::Bullet_Hit, 1, pos); }

void FireBullet(TurretBase& t, eng::GameObject* target, eng::Vector3 from) {
  auto* bullet = FetchAs<Bullet>(t, Kind::Bullet, 2, from);
  if (!bullet) return;
  bullet->Init(target, &t);
  bullet->Play();
}

}  // namespace kindfx
