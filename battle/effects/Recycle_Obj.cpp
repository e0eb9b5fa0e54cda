/*
 * Maps effect kinds to their names and takes a dying effect out of the pool that lists it.
 */
#include "battle/effects/Recycle_Obj.h"

#include "battle/effects/RecycleCtr.h"

namespace {
// Indexed by the enum value, so a new kind needs its name at the same position and a higher
// kKindCount. A missing entry would leave a null pointer that KindName returns.
const char* const kNames[Recycle_Obj::kKindCount] = {
    "Bullet",         "Bullet_Hit",     "Fire_Explosion", "Fusion",        "Summon",
    "TextDamage",     "Line_Spark1",    "Line_Spark2",    "Line_Spark3",   "All_Spark",
    "Flame",          "Spark1",         "Spark2",         "Spark3",        "Ice",
    "Poison",         "Trap",           "TELEPORT01",     "Magnet",        "Smoke_Gas",
    "Conveyor",       "Blood",          "Plus",           "Spike",         "Punch",
    "Mine",           "Flame34",        "FireMine",       "FireFlame40",   "BlackHole",
    "LightExplosion", "PowerSup",       "SpeedSup",       "Barricade",     "BoobyTrap",
    "Drill",          "Snow",           "Summont2",       "Aim",           "Warp",
    "Death",          "SpikeBarricade", "Vamp",           "Impact",        "BossDie",
    "BatteryOff",     "SpLevelUp",      "Monster_End",    "Monster_Start", "Fire_Explosion01",
    "Wk_BobyBoom",    "Wk_Twins"};
}  // namespace

const char* Recycle_Obj::KindName(OBJ_NAME kind) {
  // Values outside the enum, such as -1 or 52, give an empty string.
  int i = static_cast<int>(kind);
  return i >= 0 && i < kKindCount ? kNames[i] : "";
}

Recycle_Obj::~Recycle_Obj() {
  // The pool keeps raw pointers in its slots, so without this its next pass could reach a
  // destroyed effect. An effect no pool lists has a null pool_.
  if (RecycleCtr* pool = IsPlaying.pool_) pool->Delist(this);
}
