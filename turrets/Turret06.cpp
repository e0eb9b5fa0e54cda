/*
 * Resolves a chain lightning hit; with no monster behind, only the standard hit and its spark
 * remain.
 */
#include "turrets/Turret06.h"

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "turrets/SparkLine.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret06::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  eng::Vector3 at = target->transform().position();
  if (eng::GameObject* second = FindBehind(m->mMoveTime)) {
    eng::Vector3 behind = second->transform().position();
    PlaySparkLine(*this, Kind::Line_Spark1, at, behind);
    // Fractions are cut off: lightning of 25 gives 17 here and 25 to the target.
    if (Monster* s = MonsterOf(second)) s->Damage(TruncToInt(total_Buff00() * 0.7f), 1);
    m->Damage(TruncToInt(total_Buff00()), 1);
    PlayEffectAt(Kind::Spark1, behind, 2);
  }
  StandardHit(target);
  PlayEffectAt(Kind::Spark1, at, 2);
}
