#pragma once
#include "turrets/Turret01.h"

// Kind 35: bounty marker. Every hit raises the SP the monster pays when it dies; the raise of
// the killing hit comes after the payment.
class Turret35 : public Turret01 {
  ENG_COMPONENT(Turret35)

 public:
  void Boom(eng::GameObject* target) override;
};
