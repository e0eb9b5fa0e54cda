#pragma once
// The full board the fixed-step benchmarks measure: an 8 x 8 board with 35 turrets at merge
// level 7 on the inner tiles and monsters with HP to spare spread along the path, stepped as
// the battle steps it.
#include <string>
#include <vector>

#include "battle/BattleHost.h"
#include "battle/board/Player.h"
#include "battle/board/TurretPrefabs.h"
#include "battle/effects/BattlePrefabs.h"

class Board;

namespace benchboard {

// The engine (once per program) with the turret kinds installed for battles.
void InitEngine();

// The path runs along row 0, down column 7 and back along row 7; the 42 tiles inside hold the
// turrets.
std::string FullMap();

class FullBoard : public BattleHost {
 public:
  // `deck` is the player's deck (kind indices). With `kinds` empty, turret n is deck slot
  // n % 5; otherwise every turret is made from slot 0 set to kind `kinds[n % size]` (1-based).
  FullBoard(const char* rootName, const DeckArray& deck, const std::vector<int>& kinds = {});
  ~FullBoard() override;
  FullBoard(const FullBoard&) = delete;
  FullBoard& operator=(const FullBoard&) = delete;

  int GameMode() const override;
  eng::Vector2 GetUISizeDelta() const override { return {720, 1280}; }
  const eng::GameObject* GetPrefabTurret(int index) override;

  Board& board() { return *side_.board; }
  BattlePrefabs::Side& side() { return side_; }
  // Adds monsters until there are 100, each placed along the path by its number.
  void TopUp();
  // One fixed step of the board, the physics and the destroys at its end.
  void Step();

 private:
  TurretPrefabs turrets_;
  BattlePrefabs prefabs_;
  eng::GameObject* root_ = nullptr;
  eng::GameObject* holder_ = nullptr;
  BattlePrefabs::Side side_;
  int next_ = 0;
};

}  // namespace benchboard
