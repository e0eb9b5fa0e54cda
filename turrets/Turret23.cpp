#include "turrets/Turret23.h"

#include "battle/board/Board.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "turrets/KindEffects.h"

void Turret23::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  eng::Vector3 at = target->transform().position();
  int spark = TruncToInt(total_Buff00());
  if (eng::GameObject* second = FindBehind(m->mMoveTime)) {
    eng::Vector3 behind = second->transform().position();
    kindfx::Line(*this, kindfx::Kind::Line_Spark2, at, behind);
    if (Monster* s = MonsterOf(second)) s->Damage(spark, 1);
    m->Damage(spark, 1);
    kindfx::Flash(*this, kindfx::Kind::Spark2, 2, behind);
  }
  m->Damage(totalAtk(), 0);
  kindfx::HitFlash(*this, at);
  kindfx::Flash(*this, kindfx::Kind::Spark2, 2, at);
}
