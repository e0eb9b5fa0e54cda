/*
 * Leaves the gas before the standard hit, which follows whatever the roll gave; no roll is made
 * when the target yields no monster.
 */
#include "turrets/Turret21.h"

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
#include "battle/effects/Wk_SmokeGas.h"
using Kind = Recycle_Obj::OBJ_NAME;

void Turret21::Boom(eng::GameObject* target) {
  if (MonsterOf(target) && RollChance())
    if (auto* gas = FetchEffect<Wk_SmokeGas>(Kind::Smoke_Gas, target->transform().position(), 1)) {
      gas->Init(total_Param01(), TruncToInt(total_Buff01()));
      gas->Play();
    }
  StandardHit(target);
}
