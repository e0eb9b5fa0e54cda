#pragma once
#include "battle/effects/RecycleCtr.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/GameObject.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretParts.h"

// Kinds 45 and 46: every interval (the timer stands while dragged) an aura of kind A over the
// whole board starts; it stays under the pool and outlives the turret.
template <class Self, class A, Recycle_Obj::OBJ_NAME Kind>
class BoardAuraTurret : public TurretBase {
 public:
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mEdgeLight;
  float useTimer = 0;

  static TurretBase* Make(TurretParts& parts) {
    Self* t = parts.template Add<Self>();
    t->mEdgeLight = parts.Anim("EdgeLight");
    return t;
  }
  void Start() override {
    if (auto* a = mEdgeLight.get()) a->Play(true);
  }
  void UpdateTurret(float dt) override {
    if (isTouchMove) return;
    if (auto* a = mEdgeLight.get()) a->UpdateSprite(dt);
    useTimer += dt;
    if (useTimer <= total_Buff00()) return;
    useTimer = 0;
    Board* b = board.get();
    RecycleCtr* pool = b ? b->recycleCtr.get() : nullptr;
    A* aura = pool ? pool->Get<A>(Kind) : nullptr;
    if (!aura) return;
    static_cast<Self*>(this)->SetUpAura(*aura, b);
    aura->Play();
  }
};
