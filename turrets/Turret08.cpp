/*
 * Adds a timed wind to the twin-barrel turret: a hit may start it, and while it blows the shot
 * interval is halved. Boom sets isWind, addSpeed and mWindTime together, and UpdateTurret resets
 * them once the time runs out.
 */
#include "turrets/Turret08.h"

#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/GameObject.h"
#include "turrets/TurretParts.h"

TurretBase* Turret08::Make(TurretParts& parts) {
  auto* t = parts.Add<Turret08>();
  t->mLook = parts.Look();
  t->mFire1 = parts.Flash("Fire1");
  t->mFire2 = parts.Flash("Fire2");
  t->mAnim = parts.Anim("Wind");
  return t;
}

void Turret08::Start() {
  Turret03::Start();
  if (auto* a = mAnim.get()) {
    a->Stop();
    a->gameObject()->SetActive(false);
  }
}

void Turret08::UpdateTurret(float dt) {
  if (FireAction* f = mFire1.get()) f->UpdateAction(dt);
  if (FireAction* f = mFire2.get()) f->UpdateAction(dt);
  // Handled before the drag check, so the wind also runs out while the turret is dragged.
  if (isWind) {
    mWindTime += dt;
    if (auto* a = mAnim.get()) a->UpdateSprite(dt);
    if (mWindTime > total_Buff01()) {
      if (auto* a = mAnim.get()) {
        a->gameObject()->SetActive(false);
        a->Stop();
      }
      isWind = false;
      addSpeed = 1;
      mWindTime = 0;
    }
  }
  if (isTouchMove) return;
  KeepTarget(mTraget, FindFront(mTraget.get()));
  eng::GameObject* target = mTraget.get();
  if (!target || target->IsDestroyRequested()) return;
  if (LookTarget* l = mLook.get()) {
    l->SetTarget(target);
    l->UpdateLook(dt);
  }
  time += dt;
  // With an interval of 1.2 seconds, wind brings the next shot after 0.6.
  if (!(time > totalSpd() * addSpeed)) return;
  FireBullet(target, position());
  if (FireAction* f = mRightAtk ? mFire2.get() : mFire1.get()) f->Play();
  mRightAtk = !mRightAtk;
  time = 0;
}

void Turret08::Boom(eng::GameObject* target) {
  StandardHit(target);
  // While the wind blows no roll is made, so further hits neither extend nor restart it.
  if (isWind || !RollChance(total_Buff00())) return;
  if (auto* a = mAnim.get()) {
    a->gameObject()->SetActive(true);
    a->Play(true);
  }
  isWind = true;
  addSpeed = 0.5f;
  mWindTime = 0;
}
