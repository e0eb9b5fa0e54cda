/*
 * Drives two alternating barrels on one shot timer, with the phase clock borrowed from Turret19.
 * An update advances flashes and animation, then the phases, then the target, so isHulk is current
 * when the interval is tested. Dragging or a missing target returns before the shot timer, which
 * keeps its value.
 */
#include "turrets/Turret20.h"

#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/GameObject.h"
#include "turrets/Turret19.h"
#include "turrets/TurretParts.h"

TurretBase* Turret20::Make(TurretParts& parts) {
  auto* t = parts.Add<Turret20>();
  t->mLook = parts.Look();
  t->mFire1 = parts.Flash("Fire1");
  t->mFire2 = parts.Flash("Fire2");
  t->mUISpriteAction = parts.Anim("Rage");
  return t;
}

void Turret20::Start() {
  Turret19::HideRage(mUISpriteAction.get());
  Turret03::Start();
}

void Turret20::UpdateTurret(float dt) {
  if (FireAction* f = mFire1.get()) f->UpdateAction(dt);
  if (auto* a = mUISpriteAction.get()) a->UpdateSprite(dt);
  if (FireAction* f = mFire2.get()) f->UpdateAction(dt);
  Turret19::RagePhases(dt, total_Buff00(), total_Buff01(), setTimer, isHulk, mUISpriteAction.get());
  KeepTarget(mTraget, FindFront(mTraget.get()));
  eng::GameObject* target = mTraget.get();
  if (isTouchMove || !target || target->IsDestroyRequested()) return;
  if (LookTarget* l = mLook.get()) {
    l->SetTarget(target);
    l->UpdateLook(dt);
  }
  time += dt;
  // In rage the shorter interval wins: with totalSpd 1.0 and total_Param00 0.4, a shot comes once
  // time passes 0.4.
  if (!(time > totalSpd() || (isHulk && time > total_Param00()))) return;
  FireBullet(target, position());
  if (FireAction* f = mRightAtk ? mFire2.get() : mFire1.get()) f->Play();
  time = 0;
  mRightAtk = !mRightAtk;
}
