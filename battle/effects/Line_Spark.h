#pragma once
#include <vector>

#include "battle/board/Tile.h"
#include "battle/effects/Recycle_Obj.h"
#include "engine/core/Math.h"
#include "engine/object/Handle.h"

class UI_LineSprite;

// A lightning line: between two chained monsters, or along the whole path (start, corners, end).
class Line_Spark : public Recycle_Obj {
  ENG_COMPONENT(Line_Spark)

 public:
  eng::Handle<UI_LineSprite> mUI_LineSprite;

  void Setting(std::vector<eng::Vector2> points, int loopCount);
  void Setting(const std::vector<TileIndex>& tileIndexs, const std::vector<eng::Vector2>& points, int loopCount);
  // The path's start, each corner and its end.
  static std::vector<eng::Vector2> ReducePath(const std::vector<TileIndex>& tileIndexs,
                                              const std::vector<eng::Vector2>& points);
  void Play() override;
  void UpdateObj(float dt) override;
  void Stop() override;

 private:
  void ResetPlacement();
};
