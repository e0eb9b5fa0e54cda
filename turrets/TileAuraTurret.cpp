/*
 * Keeps an attack and speed bonus on the four neighbouring tiles in step with the turret. OnBuff
 * is the one place that changes the tiles, and the recorded amounts link its two halves. Merges,
 * upgrades and moves all follow the same order: bonus off, change, bonus on.
 */
#include "turrets/TileAuraTurret.h"

#include <cmath>

#include "battle/board/Board.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"

namespace {
// Float sums of several auras leave a residue when they come off in another order; a speed
// bonus this small is no bonus (and must not light the tile's icon).
constexpr float kSpdEpsilon = 1e-4f;
}  // namespace

void TileAuraTurret::AddAuraParts(TileAuraTurret* t, TurretParts& parts) { t->mEdgeLight = parts.Anim("EdgeLight"); }

void TileAuraTurret::Start() {
  if (auto* a = mEdgeLight.get()) a->Play(true);
}

void TileAuraTurret::OnBuff(bool isOn) {
  // Repeated calls with the same state do nothing, so callers may switch the buff on or off
  // without checking first.
  if (isOn == isBuff) return;
  if (isOn) {
    OnBuffOn();
    // Recorded once and used for both adding and removing, since the aura's values may differ by
    // the time it comes off.
    mAddedAtk = AuraAtk();
    mAddedSpd = AuraSpd();
    for (auto& h : mBuffTile) {
      Tile* t = h.get();
      if (!t) continue;
      if (mAddedAtk != 0) t->set_buffAtk(t->buffAtk() + mAddedAtk);
      if (mAddedSpd != 0) t->set_buffSpd(t->buffSpd() + mAddedSpd);
    }
    isBuff = true;
    return;
  }
  for (auto& h : mBuffTile) {
    Tile* t = h.get();
    if (!t) continue;
    if (mAddedSpd != 0) {
      float v = t->buffSpd() - mAddedSpd;
      // A leftover of 0.00003 becomes exactly 0, while a real 0.05 from another aura stays.
      t->set_buffSpd(std::fabs(v) < kSpdEpsilon ? 0.0f : v);
    }
    if (mAddedAtk != 0) t->set_buffAtk(t->buffAtk() - mAddedAtk);
  }
  mAddedAtk = 0;
  mAddedSpd = 0;
  isBuff = false;
}

void TileAuraTurret::init(Board* b, Tile* t, int info, int sp, int merge) {
  TurretBase::init(b, t, info, sp, merge);
  tile = t;
}

void TileAuraTurret::UpdateTurret(float dt) {
  if (isTouchMove) return;
  if (auto* a = mEdgeLight.get()) a->UpdateSprite(dt);
}

void TileAuraTurret::SetMergeDataApply() {
  OnBuff(false);
  TurretBase::SetMergeDataApply();
  OnBuff(true);
}

void TileAuraTurret::SpLevelDataApply() {
  OnBuff(false);
  TurretBase::SpLevelDataApply();
  OnBuff(true);
}

void TileAuraTurret::OnRemoved() {
  TurretBase::OnRemoved();
  OnBuff(false);
}

void TileAuraTurret::SetTile(Tile* putTile) {
  // Must run before mBuffTile is overwritten, or the old neighbours would keep their bonus.
  OnBuff(false);
  tile = putTile;
  Board* b = board.get();
  TileIndex i = GetTileIndex();
  const TileIndex around[4] = {{i.x + 1, i.y}, {i.x - 1, i.y}, {i.x, i.y + 1}, {i.x, i.y - 1}};
  // From tile (2,3) these are (3,3), (1,3), (2,4) and (2,2). Without a tile or board all four are
  // cleared.
  for (int k = 0; k < 4; ++k) mBuffTile[k] = (b && putTile) ? b->FineTile(around[k].x, around[k].y) : nullptr;
  SetMergeDataApply();
  SpLevelDataApply();
  OnBuff(true);
}
