#pragma once
#include "battle/effects/Recycle_Obj.h"
#include "engine/core/Math.h"

class TurretBase;

// A pooled lightning line of `kind` (Line_Spark1, Line_Spark2) from `from` to `to`, drawn on the
// turret board's layer 4 between the two points turned into interface coordinates, and played.
// The chain kinds draw one between each pair of monsters they chain.
void PlaySparkLine(const TurretBase& turret, Recycle_Obj::OBJ_NAME kind, eng::Vector3 from, eng::Vector3 to);
