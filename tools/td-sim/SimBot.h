#pragma once
#include <string>

class Player;

// A computer player for headless battles. It acts through the side's own calls, the ones the
// HUD's buttons and a turret drag end in: a summon, an SP upgrade, a drag from one tile to
// another.
class SimBot {
 public:
  explicit SimBot(std::string kind) : kind_(std::move(kind)) {}
  // Called once a frame with the frame time; it thinks every quarter second.
  void Tick(Player& side, float frameTime);
  static bool IsKnown(const std::string& kind) { return kind == "greedy" || kind == "random" || kind == "idle"; }

 private:
  void Greedy(Player& side);
  void Random(Player& side);
  bool MergeOnce(Player& side, int maxLevel);
  std::string kind_;
  float timer_ = 0;
};
