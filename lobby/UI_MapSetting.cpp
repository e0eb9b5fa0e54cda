/*
 * Draws a small preview of the day's PvP map and tells the game manager which map that is. Start
 * loads the map texts and hides the tiles; the first Update picks the index from the day of the
 * month and calls Reflash, which splits the text into sections, shows the tiles and passes the
 * path to DrawMoveLine. Start must come first, because without texts nothing is drawn and the flag
 * set by Update prevents a second try.
 */
#include "lobby/UI_MapSetting.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Split.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "online/PlayFabManager.h"

namespace {

// Takes one to three digits and nothing else, so the sum cannot overflow and signs or spaces are
// refused. On failure out is left alone.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty() || s.size() > 3) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

void Size(eng::Image* img, float size) {
  if (auto* rt = eng::RectTransform::Of(img->gameObject())) rt->set_sizeDelta({size, size});
}

}  // namespace

int UI_MapSetting::PieceSprite(Cell p, Cell c, Cell n) {
  auto [x, y] = c;
  auto is = [](Cell a, int ax, int ay) { return a.first == ax && a.second == ay; };
  // Matches the two neighbours in either order, so a corner looks the same whichever way the path
  // runs: at (4,4), coming from (3,4) and going to (4,5) gives 3, and so does the reverse.
  auto pair = [&](int px, int py, int nx, int ny) {
    return (is(p, px, py) && is(n, nx, ny)) || (is(p, nx, ny) && is(n, px, py));
  };
  if (pair(x, y + 1, x + 1, y)) return 2;
  if (pair(x - 1, y, x, y + 1)) return 3;
  if (pair(x - 1, y, x, y - 1)) return 4;
  if (pair(x, y - 1, x + 1, y)) return 5;
  // Straight pieces come after the corners: a corner entered from above or below also has p in the
  // same column and would otherwise be drawn as the vertical piece 1.
  if (p.second == y && n.first != x) return 0;
  if (p.first == x) return 1;
  return -1;
}

std::vector<UI_MapSetting::Cell> UI_MapSetting::Cells(const std::string& section) {
  std::vector<Cell> out;
  auto items = eng::Split(section, '|');
  for (size_t i = 1; i < items.size(); ++i) {
    auto xy = eng::Split(items[i], ',');
    int x = 0, y = 0;
    if (xy.size() != 2 || !ParseInt(xy[0], x) || !ParseInt(xy[1], y)) {
      // Logs at most 16 characters of the bad item. The cells kept stay in text order, which
      // DrawMoveLine takes as the order of the path.
      eng::Log::Warning("UI_MapSetting : map cell \"{0}\" does not read", items[i].substr(0, 16));
      continue;
    }
    out.emplace_back(x, y);
  }
  return out;
}

// atan2 gets dx first, so the angle is measured from the up axis, and the minus makes it
// counterclockwise: a target to the right gives -90, one to the left 90.
float UI_MapSetting::Facing(Cell a, Cell b) {
  double dx = b.first - a.first, dy = b.second - a.second;
  return static_cast<float>(-std::atan2(dx, dy) * 180.0 / std::numbers::pi);
}

void UI_MapSetting::Start() {
  // The maps of the day are the PvP maps in the order the match names them, so the preview always shows
  // the map that will be played.
  if (m_TextAssets.empty()) {
    for (const std::string& name : GameManager::Instance()->PvpMaps) {
      auto text = eng::Resources::LoadText("PvpMap/" + name);
      if (!text) eng::Log::Warning("UI_MapSetting : no map text PvpMap/{0}", name);
      // A missing text is stored as an empty one, so that later maps keep their index.
      m_TextAssets.push_back(text.value_or(""));
    }
  }
  for (auto& t : m_Tiles)
    if (auto* img = t.get()) img->gameObject()->SetActive(false);
}

void UI_MapSetting::Update() {
  if (isMapSetting) return;
  // Without the online manager the day stays 1 and map 1 is shown; with it, the 16th gives 16 % 7
  // = 2.
  int day = 1;
  if (PlayFabManager::Instance) {
    auto days = std::chrono::floor<std::chrono::days>(PlayFabManager::Instance->ServerDateTime());
    day = static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(days).day()));
  }
  index = MapOfDay(day);
  GameManager::Instance()->pvpMapIndex = index;
  Reflash();
  isMapSetting = true;
}

// x is checked by itself because (10,0) would otherwise land on index 10, the tile of (0,1).
eng::Image* UI_MapSetting::Tile(Cell c) {
  auto [x, y] = c;
  int i = x + kGridWidth * y;
  if (x < 0 || x >= kGridWidth || y < 0 || i >= static_cast<int>(m_Tiles.size())) {
    eng::Log::Warning("UI_MapSetting : cell {0},{1} is outside the preview", x, y);
    return nullptr;
  }
  return m_Tiles[i].get();
}

void UI_MapSetting::Reflash() {
  // Path pieces are created anew, so a second run would stack them on the first.
  if (!m_ListMoveLine.empty()) return;
  for (auto& t : m_Tiles)
    if (auto* img = t.get()) img->gameObject()->SetActive(false);
  if (index < 0 || index >= static_cast<int>(m_TextAssets.size())) return;
  // Section 1 lists the tiles and section 3 the path; a text with fewer sections simply draws
  // less.
  auto sections = eng::Split(m_TextAssets[index], '@');
  if (sections.size() > 1) {
    for (Cell c : Cells(sections[1])) {
      if (auto* img = Tile(c)) {
        img->gameObject()->SetActive(true);
        img->set_sprite(m_SprTile);
        Size(img, 55);
      }
    }
  }
  if (sections.size() > 3) DrawMoveLine(Cells(sections[3]));
}

// The first and last cells reuse their grid tiles, while the cells between get new pieces laid
// over theirs: five cells make three pieces. With two cells only the start is drawn.
void UI_MapSetting::DrawMoveLine(const std::vector<Cell>& cells) {
  const size_t n = cells.size();
  if (n < 2) return;
  if (auto* start = Tile(cells[0])) {
    start->gameObject()->SetActive(true);
    start->set_sprite(m_SprLines[6]);
    Size(start, 70);
    start->transform().localRotation = Facing(cells[0], cells[1]);
  }
  // Written as i + 2 < n because n is unsigned and subtracting from it could wrap.
  for (size_t i = 0; i + 2 < n; ++i) {
    Cell c = cells[i + 1];
    int sprite = PieceSprite(cells[i], c, cells[i + 2]);
    eng::Image* tile = Tile(c);
    eng::GameObject* base = m_Pb_Tile.get();
    if (sprite < 0 || !tile || !base) continue;
    eng::GameObject* piece = eng::Instantiate(base, gameObject());
    piece->SetActive(true);
    if (auto* img = piece->GetComponent<eng::Image>()) {
      img->set_sprite(m_SprLines[sprite]);
      Size(img, 60);
    }
    piece->transform().set_position(tile->transform().position());
    m_ListMoveLine.emplace_back(piece);
  }
  if (n < 3) return;
  if (auto* end = Tile(cells[n - 1])) {
    end->gameObject()->SetActive(true);
    end->set_sprite(m_SprLines[7]);
    Size(end, 70);
    end->gameObject()->SetSiblingIndex(100);
    // The end marker is turned back towards the cell before it.
    end->transform().localRotation = Facing(cells[n - 1], cells[n - 2]);
  }
}
