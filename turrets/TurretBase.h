#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "battle/board/BoardTurret.h"
#include "battle/board/Tile.h"
#include "battle/effects/Recycle_Obj.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"

class Board;
class Monster;
class LookTarget;
class FireAction;
class Bullet;
class TurretParts;

// Base of the turret kinds: stats from the tables by info level, the merge-level and SP-level
// bonuses, the totals the kinds use, dragging, the merge test, the tile buffs, and the shared
// shooting, hitting and targeting rules. The state and operations the battle itself uses
// (deck slot, board, tile, kind, the levels, the shot timer, the merge test) are on BoardTurret.
//
// How to add a kind: turrets/README.md.
class TurretBase : public BoardTurret {
  ENG_COMPONENT(TurretBase)

 public:
  int attack = 0;
  float attackSpeed = 0;
  int buffAtk = 0;
  float buffSpd = 0;
  int mergeAtk = 0;
  int spAtk = 0;
  float buff00 = 0, total_Merge_Buff00 = 0, total_Sp_Buff00 = 0;
  float buff01 = 0, total_Merge_Buff01 = 0, total_Sp_Buff01 = 0;
  float param00 = 0, total_Merge_Param00 = 0, total_Sp_Param00 = 0;
  float param01 = 0, total_Merge_Param01 = 0, total_Sp_Param01 = 0;
  float param02 = 0, total_Merge_Param02 = 0, total_Sp_Param02 = 0;

  int totalAtk() const { return attack + buffAtk + spAtk + mergeAtk; }
  float totalSpd() const { return attackSpeed - buffSpd; }
  float total_Buff00() const { return (total_Merge_Buff00 + total_Sp_Buff00) + buff00; }
  float total_Buff01() const { return (total_Merge_Buff01 + total_Sp_Buff01) + buff01; }
  float total_Param00() const { return (total_Merge_Param00 + total_Sp_Param00) + param00; }
  float total_Param01() const { return (total_Merge_Param01 + total_Sp_Param01) + param01; }
  float total_Param02() const { return (total_Merge_Param02 + total_Sp_Param02) + param02; }

  // --- virtual operations, in slot order ---
  void init(Board* board, Tile* tile, int infoLevel, int spLevel, int mergeLevel) override;
  void UpdateTurret(float dt) override;
  void SpLevelDataApply() override;
  void SetMergeDataApply() override;
  void OnRemoved() override;
  void Reflash() override;
  void Boom(eng::GameObject* target) override;
  void TouchMove(eng::Vector2 touchPoint) override;
  void TouchEnd() override;
  void OnMergeSkill() override {}
  void SetTile(Tile* putTile) override { tile = putTile; }

  // Helpers nothing calls: the formulas are computed in place (SetSpLevel and GetSpLevel are
  // on BoardTurret).
  static int PerMerge(float percent, int baseAtk) { return TruncToInt(static_cast<float>(baseAtk) * percent); }
  static float minus(float L, float B, float T) { return Apply(0, L, B, T); }
  static float plus(float L, float B, float T) { return Apply(1, L, B, T); }
  static float multiple(float L, float B, float T) { return Apply(2, L, B, T); }
  static float division(float L, float B, float T) { return Apply(3, L, B, T); }

  void OnDestroy() override { OnRemoved(); }

  // --- the shared rules of the kinds ---
  // The bonus of a formula code for level L, base value B and table value T (no bonus:
  // nullopt-like false return and `out` untouched).
  static bool Formula(int code, float L, float B, float T, float& out);
  static float Apply(int code, float L, float B, float T) {
    float out = 0;
    return Formula(code, L, B, T, out) ? out : 0;
  }
  float* BaseValue(const std::string& name);
  float* MergeBonus(const std::string& name);
  float* SpBonus(const std::string& name);

  // Targeting rules over the board's monster list; they return the chosen monster's object or
  // keep `current` where the rule says so.
  eng::GameObject* FindFront(eng::GameObject* current) const;
  eng::GameObject* FindStrongest(eng::GameObject* current) const;
  eng::GameObject* FindFastest(eng::GameObject* current) const;
  eng::GameObject* FindRandomSticky(eng::GameObject* current) const;
  eng::GameObject* FindBehind(float progress) const;
  // Points `current` at `found`. Most steps keep the target, and then the handle is left as it
  // is rather than rebuilt.
  static void KeepTarget(eng::Handle<eng::GameObject>& current, eng::GameObject* found) {
    if (current.get() != found) current = found;
  }
  // The standard shooter after targeting: aims, advances the shot timer and fires a bullet
  // when the timer passes the interval, from where `firePoint` stood before this step's aim
  // (the turret's own position without one). Returns whether it fired. The muzzle's position
  // is only looked up in the steps that fire.
  bool ShootStep(float dt, eng::GameObject* target, LookTarget* look, const eng::GameObject* firePoint);
  // The standard hit on the target's monster.
  void StandardHit(eng::GameObject* target);
  Monster* MonsterOf(eng::GameObject* target) const;
  eng::Vector3 position() const;

  // --- helpers for the kinds ---
  // A chance roll: a whole number drawn from the engine's shared generator in 0..99 lies below
  // `percent`. The chance kinds pass `total_Buff00()`.
  static bool RollChance(float percent);
  bool RollChance() const { return RollChance(total_Buff00()); }

  // A range of path points, counted from both ends of the board's path of n points: the
  // indices first .. n - 1 - fromEnd, both ends included.
  struct PathSpan {
    int first;
    int fromEnd;
  };
  static constexpr PathSpan kPathInner{2, 2};       // 2 .. n-3 (traps, magnets)
  static constexpr PathSpan kPathInnerShort{2, 3};  // [2, n-3): 2 .. n-4 (belts, spikes, mines, barricades)
  static constexpr PathSpan kPathLate{5, 1};        // [5, n-1): 5 .. n-2 (the fire mine)
  // A point index drawn uniformly from the span on this turret's board; -1 when the path is too
  // short to hold the span (the kind then places nothing).
  int RandomPathIndex(PathSpan span) const;
  // The path tile of such a draw, or null when the span is empty.
  Tile* RandomPathTile(PathSpan span) const;

  // A pooled effect of `kind` fetched from the board's pool, moved under drawing layer `layer`
  // to `at` and shown, ready for its own set-up call and Play. Null when the board has no pool
  // or the kind has no template. The pool reserves nothing: call Play before the next fetch of
  // the same kind.
  eng::GameObject* FetchEffect(Recycle_Obj::OBJ_NAME kind, eng::Vector3 at, int layer) const;
  template <class T>
  T* FetchEffect(Recycle_Obj::OBJ_NAME kind, eng::Vector3 at, int layer) const {
    eng::GameObject* go = FetchEffect(kind, at, layer);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // A pooled effect that needs no set-up, fetched as above and played at once.
  Recycle_Obj* PlayEffectAt(Recycle_Obj::OBJ_NAME kind, eng::Vector3 at, int layer) const;

  // A projectile from `from` (world) at `target`, under layer 2, played; it calls this turret's
  // Boom on arrival. The shot timer is left alone, so kinds with volleys, twin barrels or
  // timers of their own fire through this.
  Bullet* FireBullet(eng::GameObject* target, eng::Vector3 from);

  // Whether this turret stands on the player's own board (index 0); the kinds whose rules act
  // on the own board only test this.
  bool IsOwnBoard() const;
};
