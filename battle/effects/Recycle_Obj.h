#pragma once
#include "engine/object/Component.h"

// Base of every pooled board effect: projectiles, flashes, lines, numbers, traps and auras.
// The pool hands an object out again when its IsPlaying is false; every effect sets and clears
// it in its own Play and Stop.
class Recycle_Obj : public eng::Component {
 public:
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
  bool IsPlaying = false;

  virtual void Play() {}
  virtual void Stop() {}
  virtual void UpdateObj(float /*dt*/) {}
};
