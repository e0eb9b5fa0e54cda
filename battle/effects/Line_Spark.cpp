/*
 * Draws a line through given points by handing them to a UI_LineSprite, which UpdateObj then
 * advances. Both Setting overloads reset the placement first; the one with tile indexes also thins
 * the path to its corners. UpdateObj has no end check of its own, so the effect stays playing
 * until Stop is called.
 */
#include "battle/effects/Line_Spark.h"

#include "battle/effects/UI_LineSprite.h"
#include "engine/object/GameObject.h"

void Line_Spark::ResetPlacement() {
  transform().localScale = {1, 1, 1};
  transform().localPosition = {0, 0, 0};
  // The parent is reset too, because its offset or scale would shift the points as well.
  if (eng::GameObject* p = gameObject()->parent()) {
    p->transform().localScale = {1, 1, 1};
    p->transform().localPosition = {0, 0, 0};
  }
}

void Line_Spark::Setting(std::vector<eng::Vector2> points, int loopCount) {
  ResetPlacement();
  if (UI_LineSprite* l = mUI_LineSprite.get()) {
    l->SetPoints(std::move(points));
    l->SetLoopCount(loopCount);
  }
}

// Walks the tiles with flag telling whether the current run keeps x, and emits the previous point
// when that coordinate changes. Tiles (0,0), (1,0), (2,0), (2,1) start with flag false; y changes
// at the last one, so the result is points 0, 2 and 3.
std::vector<eng::Vector2> Line_Spark::ReducePath(const std::vector<TileIndex>& idx,
                                                 const std::vector<eng::Vector2>& points) {
  std::vector<eng::Vector2> out;
  if (points.empty()) return out;
  out.push_back(points[0]);
  size_t n = idx.size();
  if (n >= 3) {
    bool flag = idx[0].x == idx[1].x;
    // The second bound keeps points[i - 1] valid when there are fewer points than tiles.
    for (size_t i = 2; i < n && i - 1 < points.size(); ++i) {
      if (flag && idx[i - 1].x != idx[i].x) {
        out.push_back(points[i - 1]);
        flag = false;
      } else if (!flag && idx[i - 1].y != idx[i].y) {
        out.push_back(points[i - 1]);
        flag = true;
      }
    }
  }
  // A single point comes out twice, as start and end.
  out.push_back(points.back());
  return out;
}

void Line_Spark::Setting(const std::vector<TileIndex>& tileIndexs, const std::vector<eng::Vector2>& points,
                         int loopCount) {
  if (IsPlaying) return;
  ResetPlacement();
  if (UI_LineSprite* l = mUI_LineSprite.get()) {
    l->SetPoints(ReducePath(tileIndexs, points));
    l->SetLoopCount(loopCount);
  }
}

void Line_Spark::Play() {
  if (IsPlaying) return;
  IsPlaying = true;
  if (UI_LineSprite* l = mUI_LineSprite.get()) l->gameObject()->SetActive(true);
}

void Line_Spark::UpdateObj(float dt) {
  if (UI_LineSprite* l = mUI_LineSprite.get()) l->LineUpdate(dt);
}

void Line_Spark::Stop() {
  if (UI_LineSprite* l = mUI_LineSprite.get()) l->gameObject()->SetActive(false);
  IsPlaying = false;
}
