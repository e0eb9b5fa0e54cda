#include "turrets/Turret17.h"

#include "battle/BattleHost.h"
#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "battle/pvp/PvpMessage.h"
#include "engine/object/GameObject.h"

void Turret17::Boom(eng::GameObject* target) {
  StandardHit(target);
  Monster* m = MonsterOf(target);
  if (!m || !IsOwnBoard() || !RollChance()) return;
  PlayEffectAt(Recycle_Obj::OBJ_NAME::TELEPORT01, target->transform().position(), 3);
  m->SetConnetSetting(2, 0, m->hp);
  // Sent in every mode; the host passes it on only while a match is connected.
  if (BattleHost* host = BattleHost::Current())
    host->SendPvpMessage(PvpMessage::MoveMob(m->index, m->MoveIndex, m->time, m->hp), true);
}
