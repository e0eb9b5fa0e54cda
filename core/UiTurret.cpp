/*
 * Shows the body sprite of a turret index and, for three of the indices, a side sprite, both sized
 * to the picture.
 */
#include "core/UiTurret.h"

void UiTurret::SetTurret(int turretId) {
  if (turretId < 0 || turretId > 62 || turretId == _index) return;
  _index = turretId;
  // These are zero-based: 21, 48 and 57 are the kinds 22, 49 and 58. Index 48 takes side sprite 1,
  // while index 10 gets -1, which hides the part.
  int side = turretId == 21 ? 0 : turretId == 48 ? 1 : turretId == 57 ? 2 : -1;
  if (eng::Image* s = mImgTurretSide.get()) {
    if (side >= 0) {
      s->gameObject()->SetActive(true);
      s->sprite =
          static_cast<size_t>(side) < mSprSideTurrets.size() ? mSprSideTurrets[static_cast<size_t>(side)] : nullptr;
      s->SetNativeSize();
    } else {
      s->gameObject()->SetActive(false);
    }
  }
  if (eng::Image* m = mImgTurret.get()) {
    m->sprite =
        static_cast<size_t>(turretId) < mSprTurrets.size() ? mSprTurrets[static_cast<size_t>(turretId)] : nullptr;
    m->SetNativeSize();
  }
}

void UiTurret::SetColor(float r, float g, float b, float a) {
  for (eng::Image* i : {mImgTurret.get(), mImgTurretSide.get()})
    if (i) i->color = {r, g, b, a};
}

int UiTurret::GetTurretRank(int turretId) const {
  if (turretId <= 17) return 0;
  if (turretId <= 34) return 1;
  if (turretId <= 49) return 2;
  return 3;
}
