/*
 * A hit first gathers the chain into mChain, then strikes its monsters one by one with a spark
 * line between neighbours, and damages the target last.
 */
#include "turrets/Turret37.h"

#include "battle/board/Board.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "turrets/SparkLine.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret37::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  Board* b = board.get();
  if (!m || !b) return;
  int chain = TruncToInt(total_Buff00());
  // Damage can take a killed monster out of listMonster, so the chain is collected before the
  // first strike.
  mChain.clear();
  for (size_t i = 1; i < b->listMonster.size(); ++i) {
    Monster* o = b->listMonster[i].get();
    if (MonsterOf(o ? o->gameObject() : nullptr) && o->mType != m->mType) mChain.emplace_back(o);
  }
  eng::Vector3 prev{};
  bool first = true;
  for (auto& h : mChain) {
    Monster* o = h.get();
    if (!o) continue;
    // Read before the damage and kept in prev, so the line to the next monster can start here even
    // if this one dies.
    eng::Vector3 p = o->transform().position();
    if (first) {
      o->Damage(chain, 1);
      PlayEffectAt(Kind::Spark1, p, 2);
      first = false;
    } else {
      PlaySparkLine(*this, Kind::Line_Spark1, prev, p);
      PlayEffectAt(Kind::Spark1, p, 2);
      o->Damage(chain, 1);
    }
    prev = p;
  }
  eng::Vector3 at = target->transform().position();
  m->Damage(totalAtk(), 0);
  PlayEffectAt(Kind::Bullet_Hit, at, 1);
  PlayEffectAt(Kind::Spark1, at, 2);
}
