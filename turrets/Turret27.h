#pragma once
#include <array>

#include "battle/effects/Wk_Spike.h"
#include "turrets/ShooterTurret.h"

// Kind 27: spikes. A hit may lay its spike on an inner path point when the spike is idle. The six
// entries are fetched from the pool at set-up, so they normally all name one shared spike.
class Turret27 : public ShooterTurret {
  ENG_COMPONENT(Turret27)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeShooter<Turret27>(parts); }
  void Boom(eng::GameObject* target) override;
  void init(Board* board, Tile* tile, int infoLevel, int spLevel, int mergeLevel) override;

  std::array<eng::Handle<Wk_Spike>, 6> mSpikes;
};
