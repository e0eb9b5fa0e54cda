#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

// The sound effects a board, a side or a projectile asks the battle to play.
enum class BattleClip {
  BulletFire,
  BulletHit,
  Merge,
  CreateTurret,
  SpUpgrade,
  NomalDie,
  BossDie,
  Skill,
  Damage,
  Start
};

// What a board, its side and its effects need of the battle controller. The controller of the
// battle scene (or a headless driver) implements it and registers itself while it lives, so the
// boards never depend on the whole controller.
class BattleHost {
 public:
  virtual ~BattleHost();

  // The registered host; null when no battle runs. Inline: every monster and shot asks it
  // each step.
  static BattleHost* Current() { return current_; }
  static void SetCurrent(BattleHost* host) { current_ = host; }

  // Length unit of board motion: the screen diagonal in pixels / Def::SCREEN_DIAGONAL_PER_TILE_UNIT.
  float OneTileSizePer = 1;
  // Speed factor of the fixed step (1, 2 fast, 1.5 PvP, 0 paused).
  float timeScale = 1;
  bool isTutorialLayer = false;
  bool isGameClear = false;
  bool isGameEnd = false;
  // Nothing of this battle is ever drawn (a headless simulation). Work that only feeds the
  // picture is then skipped: the damage numbers, HP labels and pulsing pictures of monsters,
  // the monsters' drawing order, the tiles' buff animations, the muzzle and hit flashes and the
  // shots' pictures. The battle's course is the same.
  bool unseen = false;
  // Whether the registered host's battle is unseen.
  static bool Unseen() {
    BattleHost* h = Current();
    return h && h->unseen;
  }

  // Battle mode, as `GameManager.GameMode`: Stage 0, Infinity 1, Pvp 2.
  virtual int GameMode() const = 0;
  // The battle UI area's size (boards lay themselves out with it).
  virtual eng::Vector2 GetUISizeDelta() const = 0;
  // The template of a turret index 0..62.
  virtual const eng::GameObject* GetPrefabTurret(int index) = 0;
  // The own side shows or hides the discount-summon button.
  virtual void SetActiveSale(bool /*active*/) {}
  virtual void PlayEffect(BattleClip /*clip*/, float /*volume*/, bool /*force*/) {}
  // The PvP match: whether an opponent is connected, and sending a game message (event 2).
  virtual bool IsMatching() const { return false; }
  virtual bool IsPvpConnect() const { return false; }
  virtual void SendPvpMessage(const std::string& /*text*/, bool /*reliable*/) {}
  // Seconds of battle time since the start (the sync timer's clock).
  virtual float RunningTime() const { return 0; }

 private:
  static inline BattleHost* current_ = nullptr;
};

// Modes of `GameManager.GameMode`, for the battle code.
namespace BattleMode {
inline constexpr int Stage = 0;
inline constexpr int Infinity = 1;
inline constexpr int Pvp = 2;
}  // namespace BattleMode
