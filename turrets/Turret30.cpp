/*
 * Truncates the factor first, so 2.9 only doubles the attack, and multiplies in 64 bits, clamping
 * so that a large product cannot wrap.
 */
#include "turrets/Turret30.h"

#include <algorithm>
#include <climits>

#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"

using Kind = Recycle_Obj::OBJ_NAME;

void Turret30::Boom(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  long long dmg = static_cast<long long>(totalAtk()) * TruncToInt(total_Buff01());
  m->Damage(static_cast<int>(std::clamp<long long>(dmg, INT_MIN, INT_MAX)), 1);
  PlayEffectAt(Kind::Bullet_Hit, target->transform().position(), 1);
}
