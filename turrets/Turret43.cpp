/*
 * A hit works backwards along the path: it finds a second monster from the target's progress and a
 * third from the second's, then applies the target's own attack damage last.
 */
#include "turrets/Turret43.h"

#include "battle/board/Board.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "turrets/SparkLine.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret43::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  // Saved before any damage, since the closing effects still need the spot after the hits.
  eng::Vector3 at = target->transform().position();
  int chain = TruncToInt(total_Buff00());
  if (eng::GameObject* second = FindBehind(m->mMoveTime)) {
    eng::Vector3 p2 = second->transform().position();
    Monster* s = MonsterOf(second);
    // Read before the damage: a monster killed by the chain still passes it on.
    float secondProgress = s ? s->mMoveTime : 0;
    PlaySparkLine(*this, Kind::Line_Spark2, at, p2);
    if (s) s->Damage(chain, 1);
    // With a second monster found, the target takes the chain damage as well: chain 20 and attack
    // 50 hit it for 70 in two calls, while alone it takes just the 50.
    m->Damage(chain, 1);
    PlayEffectAt(Kind::Spark2, p2, 2);
    if (eng::GameObject* third = FindBehind(secondProgress)) {
      eng::Vector3 p3 = third->transform().position();
      PlaySparkLine(*this, Kind::Line_Spark2, p2, p3);
      if (Monster* t3 = MonsterOf(third)) t3->Damage(chain, 1);
      PlayEffectAt(Kind::Spark2, p3, 2);
    }
  }
  m->Damage(totalAtk(), 0);
  PlayEffectAt(Kind::Bullet_Hit, at, 1);
  PlayEffectAt(Kind::Spark2, at, 2);
}
