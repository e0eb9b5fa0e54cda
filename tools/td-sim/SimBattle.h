#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/BattleHost.h"
#include "battle/board/Player.h"
#include "battle/board/TurretPrefabs.h"
#include "battle/effects/BattlePrefabs.h"
#include "engine/object/Component.h"

class SimBot;

// What a headless battle is asked to play.
struct SimOptions {
  int mode = BattleMode::Stage;  // Stage or Infinity
  int stage = 1;
  int32_t seed = 0;               // the summon seed (stage 1 always plays 9)
  uint32_t sharedSeed = 1;        // the engine's shared random source
  std::string bot = "greedy";     // greedy, random or idle
  DeckArray deck{0, 1, 2, 3, 4};  // turret indices
  int infoLevel = 1;
  double maxGameSeconds = 3600;  // a battle that runs longer ends as a fail
};

struct SimResult {
  std::string result;  // "clear" or "fail"
  std::string ended;   // "clear", "death" or "time-limit"
  int stars = 0, lives = 0, kills = 0, leaks = 0, sp = 0, score = 0;
  std::array<int, 10> turrets{};  // count per merge level 1..10
  double gameSeconds = 0;
  int64_t steps = 0;
  double wallMs = 0;
  uint64_t boardHash = 0;
  std::string ToJson(const SimOptions& o) const;
  std::string ToText(const SimOptions& o) const;
};

// The battle host of a headless run: it builds one side from the stage's or the infinity map
// and schedule, runs the fixed step as the battle controller does, lets a bot play through the
// calls the HUD makes, and ends the battle as the stage and infinity checks do (a continue is
// declined).
class SimBattle : public eng::Component, public BattleHost {
  ENG_COMPONENT(SimBattle)

 public:
  SimBattle() = default;
  SimBattle(const SimBattle& o);
  ~SimBattle() override;

  // False (with the reason logged) when the content cannot be loaded.
  bool Setup(const SimOptions& opts);
  bool finished() const { return finished_; }
  Player* player() const { return side_.player; }
  Board* board() const { return side_.board; }
  SimResult Summary() const;
  int64_t steps() const { return steps_; }

  // BattleHost
  int GameMode() const override { return opts_.mode; }
  eng::Vector2 GetUISizeDelta() const override { return {720, 1280}; }
  const eng::GameObject* GetPrefabTurret(int index) override;
  float RunningTime() const override { return runningTime_; }

  void FixedUpdate() override;
  void Update() override;

  // A hash of the board state: turrets (slot, level, tile), monsters (key, hp, progress), the
  // side's SP, lives and draw count, and the battle clock.
  uint64_t BoardHash() const;

 private:
  SimOptions opts_;
  BattlePrefabs prefabs_;
  TurretPrefabs turretPrefabs_;
  eng::GameObject* templates_ = nullptr;
  BattlePrefabs::Side side_;
  std::shared_ptr<SimBot> bot_;
  bool finished_ = false;
  bool cleared_ = false;
  std::string ended_;
  float readyTime_ = 0;
  bool started_ = false;
  float clearWait_ = -1;
  float runningTime_ = 0;
  int64_t steps_ = 0;
};

// Starts the headless engine every simulated battle runs on: a virtual 60 Hz clock, no log file,
// the shared random source seeded with `sharedSeed`, its preferences in `data` when given (else the
// engine's default folder). Prints why and returns false when it cannot.
bool StartSimEngine(uint32_t sharedSeed, const std::string& resources, const std::string& data = {});
