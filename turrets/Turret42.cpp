/*
 * UpdateTurret builds up a charge and Boom spends it, with isTeleport as the link between them.
 * Only one charge is held at a time: the timer stands still until a hit has used it.
 */
#include "turrets/Turret42.h"

#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

void Turret42::UpdateTurret(float dt) {
  if (FireAction* f = mFire.get()) f->UpdateAction(dt);
  if (isTouchMove) return;
  KeepTarget(mTraget, FindTarget(mTraget.get()));
  eng::GameObject* target = mTraget.get();
  if (!target || target->IsDestroyRequested()) return;
  if (!isTeleport) {
    actTimer += eng::Time::fixedUnscaledDeltaTime();
    if (actTimer > total_Buff00()) {
      actTimer = 0;
      isTeleport = true;
    }
  }
  if (ShootStep(dt, target, mLook.get(), mFirePoint.get())) OnShot(target);
}

void Turret42::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (m && isTeleport && IsOwnBoard()) {
    if (m->mType != Monster::kBossType) {
      // The position is read afresh for each of the two effects, so the second one shows where the
      // call in between has left the monster.
      PlayEffectAt(Recycle_Obj::OBJ_NAME::BlackHole, target->transform().position(), 2);
      m->SetConnetSetting(2, 0, m->hp);
      PlayEffectAt(Recycle_Obj::OBJ_NAME::BlackHole, target->transform().position(), 2);
    }
    // A boss uses up the charge too, although it is not moved.
    isTeleport = false;
  }
  StandardHit(target);
}
