#pragma once
#include <cstdint>

#include "engine/object/Component.h"

class RecycleCtr;

// Whether an effect is playing. It reads and is set as a bool; a change is reported to the pool
// that lists the effect, which keeps its pass to the playing ones. A copy (of a template, say)
// takes the value and belongs to no pool until one lists it.
class PlayingFlag {
 public:
  PlayingFlag() = default;
  PlayingFlag(const PlayingFlag& o) : on_(o.on_) {}
  PlayingFlag& operator=(const PlayingFlag& o) { return *this = o.on_; }
  PlayingFlag& operator=(bool on);
  operator bool() const { return on_; }

 private:
  friend class RecycleCtr;
  friend class Recycle_Obj;
  bool on_ = false;
  RecycleCtr* pool_ = nullptr;
  uint32_t slot_ = 0;  // the pool's number for the effect
};

// Base of every pooled board effect: projectiles, flashes, lines, numbers, traps and auras.
// The pool hands an object out again when its IsPlaying is false; every effect sets and clears
// it in its own Play and Stop.
class Recycle_Obj : public eng::Component {
 public:
  Recycle_Obj() = default;
  Recycle_Obj(const Recycle_Obj&) = default;
  // A listed effect leaves its pool's pass.
  ~Recycle_Obj() override;

  enum class OBJ_NAME : int {
    Bullet = 0,
    Bullet_Hit,
    Fire_Explosion,
    Fusion,
    Summon,
    TextDamage,
    Line_Spark1,
    Line_Spark2,
    Line_Spark3,
    All_Spark,
    Flame,
    Spark1,
    Spark2,
    Spark3,
    Ice,
    Poison,
    Trap,
    TELEPORT01,
    Magnet,
    Smoke_Gas,
    Conveyor,
    Blood,
    Plus,
    Spike,
    Punch,
    Mine,
    Flame34,
    FireMine,
    FireFlame40,
    BlackHole,
    LightExplosion,
    PowerSup,
    SpeedSup,
    Barricade,
    BoobyTrap,
    Drill,
    Snow,
    Summont2,
    Aim,
    Warp,
    Death,
    SpikeBarricade,
    Vamp,
    Impact,
    BossDie,
    BatteryOff,
    SpLevelUp,
    Monster_End,
    Monster_Start,
    Fire_Explosion01,
    Wk_BobyBoom,
    Wk_Twins,
  };
  static constexpr int kKindCount = 52;
  // The kind names in enumeration order (template data is keyed by them).
  static const char* KindName(OBJ_NAME kind);

  OBJ_NAME objName = OBJ_NAME::Bullet;
  PlayingFlag IsPlaying;

  virtual void Play() {}
  virtual void Stop() {}
  virtual void UpdateObj(float /*dt*/) {}
};
