#pragma once
#include <vector>

#include "turrets/ShooterTurret.h"

// Kind 63: impact barrage. A hit may start a barrage: one meteor on every inner path point, in
// shuffled order, one per step at most 0.03 s apart; the barrage runs even while dragged.
class Turret63 : public ShooterTurret {
  ENG_COMPONENT(Turret63)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret63>(parts); }
  void Boom(eng::GameObject* target) override;
  void UpdateTurret(float dt) override;
  void OnSkill();

  bool isBoomStart = false;
  std::vector<int> iBoomArr;
  int iBoomCnt = 0;
  float fBoomTime = 0;
};
