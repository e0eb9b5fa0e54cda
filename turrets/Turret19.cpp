/*
 * Runs a shooter whose damage depends on a two-phase clock. UpdateTurret advances the clock
 * through RagePhases, which flips isHulk and shows or hides the rage animation. Boom reads isHulk
 * when the hit is dealt, so a shot fired in calm can still land doubled.
 */
#include "turrets/Turret19.h"

#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/GameObject.h"
#include "turrets/TurretParts.h"

TurretBase* Turret19::Make(TurretParts& parts) {
  auto* t = MakeShooter<Turret19>(parts);
  t->mUISpriteAction = parts.Anim("Rage");
  return t;
}

using Kind = Recycle_Obj::OBJ_NAME;

void Turret19::HideRage(XW_TOOL::Ui_Sprite_Animation_Script* anim) {
  if (!anim) return;
  anim->gameObject()->SetActive(false);
  anim->Stop();
}

// The timer restarts from zero at a switch and the overshoot is dropped: with calm 5, a step from
// 4.9 to 5.2 starts rage at 0, not 0.2.
void Turret19::RagePhases(float dt, float calm, float rage, float& setTimer, bool& isHulk,
                          XW_TOOL::Ui_Sprite_Animation_Script* anim) {
  setTimer += dt;
  if (isHulk) {
    if (setTimer > rage) {
      isHulk = false;
      HideRage(anim);
      setTimer = 0;
    }
  } else if (setTimer > calm) {
    setTimer = 0;
    if (anim) {
      anim->gameObject()->SetActive(true);
      anim->Play();
    }
    isHulk = true;
  }
}

void Turret19::Start() {
  HideRage(mUISpriteAction.get());
  ShooterTurret::Start();
}

void Turret19::UpdateTurret(float dt) {
  if (FireAction* f = mFire.get()) f->UpdateAction(dt);
  if (auto* a = mUISpriteAction.get()) a->UpdateSprite(dt);
  RagePhases(dt, total_Buff00(), total_Buff01(), setTimer, isHulk, mUISpriteAction.get());
  KeepTarget(mTraget, FindFront(mTraget.get()));
  eng::GameObject* target = mTraget.get();
  // Phases, animations and target choice have already run by here, so dragging holds back only the
  // shooting step.
  if (isTouchMove || !target || target->IsDestroyRequested()) return;
  if (ShootStep(dt, target, mLook.get(), mFirePoint.get()))
    if (FireAction* f = mFire.get()) f->Play();
}

void Turret19::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  if (isHulk)
    m->Damage(totalAtk() * 2, 1);
  else
    m->Damage(totalAtk(), 0);
  PlayEffectAt(Kind::Bullet_Hit, target->transform().position(), 1);
}
