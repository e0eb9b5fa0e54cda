/*
 * Draws a lightning line between two world points with a pooled effect. Both ends are converted to
 * interface coordinates using the host's size, or 720 by 1280 when there is no host.
 */
#include "turrets/SparkLine.h"

#include "battle/BattleHost.h"
#include "battle/effects/Line_Spark.h"
#include "battle/effects/UI_LineSprite.h"
#include "core/Etc.h"
#include "turrets/TurretBase.h"

void PlaySparkLine(const TurretBase& turret, Recycle_Obj::OBJ_NAME kind, eng::Vector3 from, eng::Vector3 to) {
  BattleHost* host = BattleHost::Current();
  eng::Vector2 size = host ? host->GetUISizeDelta() : eng::Vector2{720, 1280};
  auto* line = turret.FetchEffect<Line_Spark>(kind, {0, 0, 0}, 4);
  if (!line) return;
  // The line's own point storage is handed back to it, so a chain allocates nothing.
  std::vector<eng::Vector2> points;
  // The vector is moved out, refilled and moved back through Setting, so its capacity survives;
  // the line's own points must not be read in between.
  if (UI_LineSprite* l = line->mUI_LineSprite.get()) points = std::move(l->mPoints);
  points.assign({Etc::ConverterPointWorldToUi(size, from), Etc::ConverterPointWorldToUi(size, to)});
  line->Setting(std::move(points), 1);
  line->Play();
}
