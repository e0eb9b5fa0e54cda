/*
 * Deals the spark before the plain hit, to the target and to a second monster found from the
 * target's mMoveTime. Without a second one, neither spark damage is dealt.
 */
#include "turrets/Turret23.h"

#include "battle/board/Board.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "turrets/SparkLine.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret23::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  // Read before any damage, so the effects below keep the spot where the hit landed.
  eng::Vector3 at = target->transform().position();
  int spark = TruncToInt(total_Buff00());
  if (eng::GameObject* second = FindBehind(m->mMoveTime)) {
    eng::Vector3 behind = second->transform().position();
    PlaySparkLine(*this, Kind::Line_Spark2, at, behind);
    if (Monster* s = MonsterOf(second)) s->Damage(spark, 1);
    m->Damage(spark, 1);
    PlayEffectAt(Kind::Spark2, behind, 2);
  }
  m->Damage(totalAtk(), 0);
  PlayEffectAt(Kind::Bullet_Hit, at, 1);
  PlayEffectAt(Kind::Spark2, at, 2);
}
