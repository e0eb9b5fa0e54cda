/*
 * Holds one pooled conveyor belt from init on and starts it from Boom. init stops and hides the
 * belt, then applies merge and SP data; Boom deals the plain damage first, then places, turns and
 * plays the belt. A belt still playing is left alone and costs no roll.
 */
#include "turrets/Turret24.h"

#include "battle/board/Board.h"
#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "battle/effects/RecycleCtr.h"
#include "battle/effects/Wk_Conveyor.h"
#include "core/Etc.h"
#include "engine/object/GameObject.h"

void Turret24::init(Board* b, Tile* t, int info, int sp, int merge) {
  TurretBase::init(b, t, info, sp, merge);
  // The belt is taken once; the pool may hand the same idle belt to another kind-24 turret.
  RecycleCtr* pool = b ? b->recycleCtr.get() : nullptr;
  if (eng::GameObject* go = pool ? pool->GetObject(Recycle_Obj::OBJ_NAME::Conveyor) : nullptr) {
    if (b->GameLayers[0]) go->SetParent(b->GameLayers[0].get(), true);
    go->SetActive(false);
    mConveyor = go->GetComponent<Wk_Conveyor>();
    if (Wk_Conveyor* c = mConveyor.get()) c->Stop();
  }
  SetMergeDataApply();
  SpLevelDataApply();
}

void Turret24::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  m->Damage(totalAtk(), 0);
  Wk_Conveyor* c = mConveyor.get();
  Board* b = board.get();
  if (IsOwnBoard() && c && b && !c->IsPlaying && RollChance()) {
    int a = RandomPathIndex(kPathInnerShort);
    // A negative index means no point was found; the casts to size_t below would turn it into a
    // huge one.
    if (a >= 0) {
      c->Init(total_Buff01(), true);
      eng::Vector3 at = b->listMove[static_cast<size_t>(a)]->transform().position();
      c->transform().set_position(at);
      if (b->GameLayers[0]) c->gameObject()->SetParent(b->GameLayers[0].get(), true);
      // Turns the belt toward the next path point, so index a + 1 must exist in listMove as well.
      c->transform().set_rotation(
          Etc::GetTargetEulerAngles(at, b->listMove[static_cast<size_t>(a + 1)]->transform().position()).z);
      c->gameObject()->SetActive(true);
      c->Play();
    }
  }
  PlayEffectAt(Recycle_Obj::OBJ_NAME::Bullet_Hit, target->transform().position(), 1);
}
