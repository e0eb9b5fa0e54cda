#pragma once
#include <vector>

#include "turrets/Turret02.h"

class Monster;

// Kind 51: twin strike. It shoots a random monster; every hit first strikes every other
// monster of the target's type.
class Turret51 : public Turret02 {
  ENG_COMPONENT(Turret51)

 public:
  void Boom(eng::GameObject* target) override;

 private:
  std::vector<eng::Handle<Monster>> mStruck;  // kept between hits, so a hit allocates nothing
};
