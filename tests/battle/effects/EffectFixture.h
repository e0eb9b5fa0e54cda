#pragma once
// Pooled effects on the straight board of KindFixture: fetched from the side's pool, put on a
// path point, and monsters moved along the path so they walk into and out of the triggers.
#include "battle/board/Tile.h"
#include "battle/effects/RecycleCtr.h"
#include "tests/turrets/KindFixture.h"

class EffectFixture : public KindFixture {
 protected:
  void SetUp() override {
    KindFixture::SetUp();
    Kind(1);
  }

  // A pooled effect of `kind` under drawing layer 1 at path point `point`.
  template <class T>
  T* Effect(Recycle_Obj::OBJ_NAME kind, int point) {
    eng::GameObject* go = side.pool->GetObject(kind);
    if (!go) return nullptr;
    go->SetParent(board().GameLayers[1].get());
    go->transform().set_position(PointAt(point));
    go->SetActive(true);
    return go->GetComponent<T>();
  }
  eng::Vector3 PointAt(int point) { return board().listMove[point]->transform().position(); }

  // A monster held still on path point `point`, walking toward it.
  Monster* MobAt(int point, int hp = 1000) { return Mob(static_cast<float>(point), hp); }
  // Moves a held monster onto path point `point` (it stays held still there).
  static void MoveTo(Monster* m, int point) { m->SetConnetSetting(point, 0, m->hp); }
  // The total damage of the hits since the last look.
  static int Total(Monster* m) {
    int sum = 0;
    for (auto& [colour, amount] : Hits(m)) sum += amount;
    return sum;
  }
};
