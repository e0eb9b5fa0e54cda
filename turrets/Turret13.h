#pragma once
#include "turrets/Turret01.h"

// Kind 13: bounty shot. Every hit raises the SP the monster pays when it dies; the raise of
// the killing hit comes after the payment.
class Turret13 : public Turret01 {
  ENG_COMPONENT(Turret13)

 public:
  void Boom(eng::GameObject* target) override;
};
