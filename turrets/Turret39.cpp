/*
 * Keeps an idle animation running and, each time the timer passes total_Buff00(), plays the act
 * animation and adds SP to the board.
 */
#include "turrets/Turret39.h"

#include "battle/board/Board.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/GameObject.h"
#include "turrets/TurretParts.h"

TurretBase* Turret39::Make(TurretParts& parts) {
  auto* t = parts.Add<Turret39>();
  t->mIdle = parts.Anim("Idle");
  t->mAct = parts.Anim("Act");
  return t;
}

void Turret39::Start() {
  if (auto* a = mIdle.get()) a->Play(true);
  // The act object stays hidden until the first payout switches it on.
  if (auto* a = mAct.get()) a->gameObject()->SetActive(false);
}

void Turret39::UpdateTurret(float dt) {
  if (auto* a = mIdle.get()) a->UpdateSprite(dt);
  if (auto* a = mAct.get()) a->UpdateSprite(dt);
  time += dt;
  if (time <= total_Buff00()) return;
  // Restarts even when there is no board, so an interval that cannot pay is lost, not saved up.
  time = 0;
  if (auto* a = mAct.get()) {
    a->gameObject()->SetActive(true);
    a->Play(false);
  }
  if (Board* b = board.get()) b->AddSp(TruncToInt(total_Buff01()));
}
