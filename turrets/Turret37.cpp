#include "turrets/Turret37.h"

#include "battle/board/Board.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "turrets/KindEffects.h"

void Turret37::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  Board* b = board.get();
  if (!m || !b) return;
  int chain = TruncToInt(total_Buff00());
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
    eng::Vector3 p = o->transform().position();
    if (first) {
      o->Damage(chain, 1);
      kindfx::Flash(*this, kindfx::Kind::Spark1, 2, p);
      first = false;
    } else {
      kindfx::Line(*this, kindfx::Kind::Line_Spark1, prev, p);
      kindfx::Flash(*this, kindfx::Kind::Spark1, 2, p);
      o->Damage(chain, 1);
    }
    prev = p;
  }
  eng::Vector3 at = target->transform().position();
  m->Damage(totalAtk(), 0);
  kindfx::HitFlash(*this, at);
  kindfx::Flash(*this, kindfx::Kind::Spark1, 2, at);
}
