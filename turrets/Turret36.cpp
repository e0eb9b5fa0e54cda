/*
 * Advances the fire animation on every update and, once the timer passes totalSpd(), sends a
 * volley from one shared point.
 */
#include "turrets/Turret36.h"

#include "battle/board/LookTarget.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/GameObject.h"
#include "turrets/TurretParts.h"

TurretBase* Turret36::Make(TurretParts& parts) {
  auto* t = parts.Add<Turret36>();
  t->mLook = parts.Look();
  t->mFirePoint = parts.Point("FirePoint");
  t->mFire = parts.Anim("Fire", t->mLook->gameObject());
  return t;
}

void Turret36::Start() {
  if (auto* a = mFire.get()) a->Stop();
}

void Turret36::UpdateTurret(float dt) {
  if (auto* a = mFire.get()) a->UpdateSprite(dt);
  if (isTouchMove) return;
  time += dt;
  if (!(time > totalSpd())) return;
  eng::GameObject* fp = mFirePoint.get();
  eng::Vector3 from = fp ? fp->transform().position() : position();
  for (int i = 0; i < mergeLevel; ++i) {
    // Passing nullptr gives the search no current target to stay with; nothing here stops two
    // bullets from drawing the same monster.
    mTraget = FindRandomSticky(nullptr);
    if (eng::GameObject* t = mTraget.get()) FireBullet(t, from);
  }
  if (auto* a = mFire.get()) {
    a->gameObject()->SetActive(true);
    a->Play();
  }
  // The overshoot is dropped: with a limit of 1.0, a timer at 1.02 restarts from 0, not 0.02.
  time = 0;
}
