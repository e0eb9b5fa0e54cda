/*
 * A hit can arm a barrage that later steps carry out. Boom calls OnSkill, which shuffles the path
 * indices and raises isBoomStart; UpdateTurret then spends one index per interval until the list
 * runs out, while normal shooting goes on.
 */
#include "turrets/Turret63.h"

#include "battle/board/Board.h"
#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
#include "battle/effects/Wk_Imapact.h"
#include "core/Etc.h"
using Kind = Recycle_Obj::OBJ_NAME;

void Turret63::OnSkill() {
  int n = board ? static_cast<int>(board->listMove.size()) : 0;
  iBoomCnt = 0;
  iBoomArr.clear();
  // Both path ends are left out: 6 points give the indices 1 to 4.
  for (int i = 1; i <= n - 2; ++i) iBoomArr.push_back(i);
  // A path without inner points has nothing to strike.
  if (iBoomArr.empty()) return;
  Etc::ShuffleArray(iBoomArr, 0);
  isBoomStart = true;
}

void Turret63::Boom(eng::GameObject* target) {
  // The flag is tested before the roll, so a hit during a barrage cannot reshuffle it.
  if (MonsterOf(target) && !isBoomStart && RollChance()) OnSkill();
  StandardHit(target);
}

void Turret63::UpdateTurret(float dt) {
  if (isBoomStart) {
    fBoomTime += dt;
    if (fBoomTime > 0.03f) {
      fBoomTime = 0;
      int p = iBoomArr[iBoomCnt];
      // The indices date from the start of the barrage, so each is checked against the present
      // path length.
      if (p < static_cast<int>(board->listMove.size()))
        if (Tile* at = board->listMove[p].get())
          if (auto* hit = FetchEffect<Wk_Imapact>(Kind::Impact, at->transform().position(), 1)) {
            hit->Init(board.get(), TruncToInt(total_Buff01()), p);
            hit->Play();
          }
      if (++iBoomCnt >= static_cast<int>(iBoomArr.size())) {
        iBoomCnt = 0;
        isBoomStart = false;
      }
    }
  }
  ShooterTurret::UpdateTurret(dt);
}
