#pragma once
#include "battle/BattleHost.h"
#include "battle/board/TurretPrefabs.h"
#include "battle/effects/BattlePrefabs.h"
#include "core/GameManager.h"

// The headless game that the PvP readers run in: the engine on the build's resources, the game
// state, a PvP battle host with the battle and turret templates, and two sides to restore a
// snapshot onto. Shared by the fuzz target and the program that writes its seed inputs.
class PvpFuzzSides : public BattleHost {
 public:
  // Starts it all once; later calls return the same.
  static PvpFuzzSides& Get();

  int GameMode() const override { return BattleMode::Pvp; }
  eng::Vector2 GetUISizeDelta() const override { return {720, 1280}; }
  const eng::GameObject* GetPrefabTurret(int index) override { return turrets.Get(index, holder, prefabs); }

  GameManager* gm = nullptr;
  TurretPrefabs turrets;
  BattlePrefabs prefabs;
  eng::GameObject* holder = nullptr;
  BattlePrefabs::Side mine, enemy;

 private:
  PvpFuzzSides() = default;
};
