#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace eng {
class Image;
}

// The preview of the PvP map of the day on the PvP page: the server's day of the month modulo 7 picks the
// map (and names it for the match), whose tiles and monster path are drawn once per lobby.
class UI_MapSetting : public eng::Component {
  ENG_COMPONENT(UI_MapSetting)

 public:
  static constexpr int kGridWidth = 10;  // tile (x, y) is m_Tiles[x + 10 y]
  using Cell = std::pair<int, int>;

  std::vector<std::string> m_TextAssets;  // one map text per map of the day
  std::vector<eng::Handle<eng::Image>> m_Tiles;
  int index = 0;
  bool isMapSetting = false;
  eng::SpritePtr m_SprTile;
  std::array<eng::SpritePtr, 8> m_SprLines;
  eng::Handle<eng::GameObject> m_Pb_Tile;
  std::vector<eng::Handle<eng::GameObject>> m_ListMoveLine;

  static int MapOfDay(int dayOfMonth) { return dayOfMonth % 7; }
  // The piece drawn at c on a path from p to n: sprites 0 to 5 of m_SprLines, or -1 for none.
  static int PieceSprite(Cell p, Cell c, Cell n);
  // The cells of a section of a map text ("<tag>|x,y|x,y..."), the first item skipped; bad items dropped.
  static std::vector<Cell> Cells(const std::string& section);
  // The rotation (degrees about the view axis) that turns an object at a so its up points at b.
  static float Facing(Cell a, Cell b);

  void Start() override;
  void Update() override;
  void Reflash();
  void DrawMoveLine(const std::vector<Cell>& listMove);

 private:
  eng::Image* Tile(Cell c);
};
