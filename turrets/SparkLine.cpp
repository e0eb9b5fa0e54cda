#include "turrets/SparkLine.h"

#include "battle/BattleHost.h"
#include "battle/effects/Line_Spark.h"
#include "core/Etc.h"
#include "turrets/TurretBase.h"

void PlaySparkLine(const TurretBase& turret, Recycle_Obj::OBJ_NAME kind, eng::Vector3 from, eng::Vector3 to) {
  BattleHost* host = BattleHost::Current();
  eng::Vector2 size = host ? host->GetUISizeDelta() : eng::Vector2{720, 1280};
  auto* line = turret.FetchEffect<Line_Spark>(kind, {0, 0, 0}, 4);
  if (!line) return;
  line->Setting({Etc::ConverterPointWorldToUi(size, from), Etc::ConverterPointWorldToUi(size, to)}, 1);
  line->Play();
}
