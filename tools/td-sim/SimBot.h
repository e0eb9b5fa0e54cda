#pragma once
#include <functional>
#include <string>

class Player;

// A computer player for headless battles. It acts through the side's own calls, the ones the
// HUD's buttons and a turret drag end in (a bought summon, a bought SP upgrade, a drag from one
// tile to another), which also send a PvP side's game messages. The greedy kind merges a pair as
// soon as one exists, then summons, then upgrades.
class SimBot {
 public:
  explicit SimBot(std::string kind) : kind_(std::move(kind)) {}
  // Called once a frame with the frame time; it thinks every quarter second.
  void Tick(Player& side, float frameTime);
  static bool IsKnown(const std::string& kind) { return kind == "greedy" || kind == "random" || kind == "idle"; }
  // Told after each action that happened, in order: 0 a summon, 1 a merge, 2 an SP upgrade of
  // `slot`.
  std::function<void(int action, int slot)> onAction;

 private:
  void Greedy(Player& side);
  void Random(Player& side);
  bool MergeOnce(Player& side, int maxLevel);
  std::string kind_;
  float timer_ = 0;
};
