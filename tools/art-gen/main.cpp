// art-gen: draws the game's placeholder art and sounds into the resource folder.
//   art-gen <resource sources> <resource output>
// One consistent set: turrets by kind framed in their grade's colour with their number,
// merge-level pips, monsters, tiles, path pieces, buttons and panels (nine-sliced), icons, the
// twenty rank tiers, effect frames for every effect the battle templates name, short sounds, and the
// local cross-promotion catalogue (MoreCatalogue/).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art-gen/Canvas.h"

namespace fs = std::filesystem;
using art::Canvas;
using art::Rgba;

namespace {

// Root of everything written. main sets it before the first drawing call, and Save and Wav build
// their paths on it.
fs::path gOut;
// Border fills this while the pictures are drawn, and main writes it out at the end, one file per
// folder.
nlohmann::json gMeta = nlohmann::json::object();  // folder -> sprite -> {"border": [...]}
// Raised by both Save and Wav, even when the write failed, and stored in the stamp file at the
// end.
int gCount = 0;
// Once set it stays set: a failed write does not stop the run, but main then returns 1.
bool gFailed = false;

constexpr float kPi = 3.14159265f;

// path is relative to gOut and has no extension. The folders on the way are created first, because
// the PNG writer only opens the file itself.
void Save(const Canvas& c, const std::string& path) {
  fs::path file = gOut / (path + ".png");
  fs::create_directories(file.parent_path());
  if (!c.SavePng(file.string())) {
    std::fprintf(stderr, "art-gen: cannot write %s\n", file.string().c_str());
    gFailed = true;
  }
  ++gCount;
}

// Records the same nine-slice margin for all four sides, in pixels. It has to reach past the drawn
// corner, or stretching would distort the curve: Popup_Bg has a radius of 30 and a border of 40.
void Border(const std::string& folder, const std::string& name, int b) {
  gMeta[folder][name] = {{"border", {b, b, b, b}}};
}

// Indexed by grade, 0 to 3. Any grade read from data must be brought into that range first, as
// Turrets does.
const Rgba kGrade[4] = {{176, 184, 192, 255}, {60, 140, 255, 255}, {170, 80, 230, 255}, {255, 176, 32, 255}};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kInk{30, 34, 44, 255};

// rot is in radians, and since y grows downwards the points run clockwise on screen. A rot of -kPi
// / 2 puts the first point at the top, which is how Shape gets an upright triangle.
std::vector<std::pair<float, float>> RegularPolygon(float cx, float cy, float r, int n, float rot) {
  std::vector<std::pair<float, float>> p;
  for (int i = 0; i < n; ++i) {
    float a = rot + 2 * kPi * i / n;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

// Makes 2n points starting at the top: even ones lie on the radius, odd ones at 0.45 of it, which
// forms the notches.
std::vector<std::pair<float, float>> Star(float cx, float cy, float r, int n) {
  std::vector<std::pair<float, float>> p;
  for (int i = 0; i < n * 2; ++i) {
    float a = -kPi / 2 + kPi * i / n;
    float rr = i % 2 ? r * 0.45f : r;
    p.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  return p;
}

// The kind wraps round six outlines, so any kind from 0 up is accepted: 22 gives 22 % 6 = 4, the
// hexagon.
void Shape(Canvas& c, int kind, float cx, float cy, float r, Rgba col) {
  switch (kind % 6) {
    case 0:
      c.Circle(cx, cy, r, col);
      break;
    case 1:
      c.RoundRect(cx - r * 0.85f, cy - r * 0.85f, r * 1.7f, r * 1.7f, r * 0.2f, col);
      break;
    case 2:
      // A triangle reaches twice as far above its centre as below it, so it is moved down a little
      // to look centred beside the other shapes.
      c.Polygon(RegularPolygon(cx, cy + r * 0.15f, r * 1.1f, 3, -kPi / 2), col);
      break;
    case 3:
      c.Polygon(RegularPolygon(cx, cy, r, 4, 0), col);
      break;
    case 4:
      c.Polygon(RegularPolygon(cx, cy, r, 6, 0), col);
      break;
    default:
      c.Polygon(Star(cx, cy, r * 1.1f, 5), col);
      break;
  }
}

// Splits on plain commas with no support for quoted cells. Blank lines and lines starting with '#'
// are dropped, so the first remaining row is the header. A missing file gives no rows, and an
// empty last cell is not stored, so a row can be shorter than the header.
std::vector<std::vector<std::string>> ReadCsv(const fs::path& file) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, ',')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// Finds a column by its exact name, which leaves the table free to reorder its columns. Callers
// must check for -1 before indexing with the result.
int Column(const std::vector<std::string>& header, const std::string& name) {
  for (size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) return static_cast<int>(i);
  return -1;
}

void Turrets(const fs::path& src) {
  // Kinds without a usable row, or a missing table, stay at grade 0, so the full set of 63
  // pictures is drawn either way.
  std::vector<int> grades(63, 0);
  auto rows = ReadCsv(src / "TableSources/SkillInfo.csv");
  if (!rows.empty()) {
    int gi = Column(rows[0], "SkillGrade"), ii = Column(rows[0], "id");
    for (size_t r = 1; r < rows.size(); ++r) {
      // Skips the row when either column is missing from the header or the row ends before it.
      if (gi < 0 || ii < 0 || static_cast<int>(rows[r].size()) <= std::max(gi, ii)) continue;
      int id = std::atoi(rows[r][ii].c_str()), g = std::atoi(rows[r][gi].c_str());
      // Ids in the table count from 1 and the array from 0. Text that is not a number reads as id
      // 0 and is dropped here, and the clamp keeps the grade a valid index into kGrade.
      if (id >= 1 && id <= 63) grades[id - 1] = std::clamp(g, 0, 3);
    }
  }
  for (int k = 0; k < 63; ++k) {
    Canvas c(100, 100);
    Rgba g = kGrade[grades[k]];
    // The dark plate goes down first and the lighter one 4 pixels inside it, leaving a rim. Most
    // backgrounds in the functions below are built from the same two layers.
    c.RoundRect(4, 4, 92, 92, 18, art::Shade(g, 0.55f));
    c.RoundRect(8, 8, 84, 84, 15, art::Mix(g, kWhite, 0.15f));
    // 360 / 63 * 7 is 40 degrees a kind, so neighbours differ clearly. Hues come round every 9
    // kinds and shapes every 6, so a pairing first repeats 18 kinds later, and the number tells
    // those apart.
    Rgba hue = art::Hsv(static_cast<float>(k) * 360.0f / 63.0f * 7.0f, 0.75f, 0.85f);
    // The darker copy is larger and 2 pixels lower, so it shows as an outline that is heavier
    // underneath.
    Shape(c, k, 50, 42, 24, art::Shade(hue, 0.6f));
    Shape(c, k, 50, 40, 21, hue);
    c.Circle(50, 40, 6, kWhite);
    // The number shown is one more than the number in the file name: Turret_00 shows 1.
    c.Number(k + 1, 50, 80, 3, kInk);
    char name[64];
    std::snprintf(name, sizeof name, "Sprite/Turret/Turret_%02d", k);
    Save(c, name);
  }
  // The side parts that kinds 22, 49 and 58 show beside their body.
  for (int s = 0; s < 3; ++s) {
    Canvas c(40, 100);
    Rgba col = art::Hsv(40.0f + 120.0f * s, 0.6f, 0.9f);
    c.RoundRect(6, 10, 28, 80, 10, art::Shade(col, 0.6f));
    c.RoundRect(9, 13, 22, 74, 8, col);
    Save(c, "Sprite/Turret/TurretSide_" + std::to_string(s));
  }
  for (int lv = 1; lv <= 10; ++lv) {
    Canvas c(100, 24);
    for (int i = 0; i < lv; ++i) {
      // Centres the row of dots on x = 50. At level 10 the first centre is 50 - 4.5 * 9.5 = 7.25
      // and the last 92.75, so a radius of 4.5 still fits the 100 pixel canvas.
      float x = 50 + (static_cast<float>(i) - (lv - 1) / 2.0f) * 9.5f;
      c.Circle(x, 12, 4.5f, kInk);
      c.Circle(x, 12, 3.2f, lv == 10 ? Rgba{255, 200, 40, 255} : kWhite);
    }
    char name[64];
    std::snprintf(name, sizeof name, "Sprite/Turret/MergeLevel_%02d", lv);
    Save(c, name);
  }
  for (int gi = 0; gi < 4; ++gi) {
    Canvas c(110, 110);
    c.RoundRect(2, 2, 106, 106, 20, art::Shade(kGrade[gi], 0.7f));
    c.RoundRect(6, 6, 98, 98, 17, kGrade[gi]);
    Save(c, "Sprite/Turret/GradeBack_" + std::to_string(gi));
  }
}

void Monsters(const fs::path& src) {
  // Used as a sorted set: rows that share an atlas number lead to one picture, and the bool is
  // never read.
  std::map<int, bool> atlases;
  auto rows = ReadCsv(src / "TableSources/MobInfo.csv");
  if (!rows.empty()) {
    int ai = Column(rows[0], "IconAtlas");
    for (size_t r = 1; r < rows.size(); ++r)
      if (ai >= 0 && static_cast<int>(rows[r].size()) > ai) atlases[std::atoi(rows[r][ai].c_str())] = true;
  }
  // Without the table, or without its IconAtlas column, numbers 1 to 10 are drawn instead.
  if (atlases.empty())
    for (int i = 1; i <= 10; ++i) atlases[i] = true;
  for (auto& [a, on] : atlases) {
    Canvas c(80, 80);
    // Steps of 47 degrees keep nearby numbers apart in colour; Hsv wraps the large angles.
    Rgba body = art::Hsv(static_cast<float>(a) * 47.0f, 0.65f, 0.8f);
    c.Circle(40, 44, 30, art::Shade(body, 0.55f));
    c.Circle(40, 42, 27, body);
    c.Circle(30, 36, 7, kWhite);
    c.Circle(50, 36, 7, kWhite);
    c.Circle(31, 37, 3.5f, kInk);
    c.Circle(51, 37, 3.5f, kInk);
    c.RoundRect(28, 52, 24, 5, 2.5f, art::Shade(body, 0.4f));
    char name[64];
    std::snprintf(name, sizeof name, "Sprite/Monster/Mob_%02d", a);
    Save(c, name);
  }
  Canvas boss(120, 120);
  boss.Circle(60, 64, 50, Rgba{120, 20, 30, 255});
  boss.Circle(60, 62, 46, Rgba{200, 40, 50, 255});
  // The base of each horn lies inside the body's outline and is drawn after it, so no gap opens
  // between them.
  boss.Polygon({{28, 30}, {40, 4}, {48, 28}}, Rgba{240, 220, 120, 255});
  boss.Polygon({{72, 28}, {80, 4}, {92, 30}}, Rgba{240, 220, 120, 255});
  boss.Circle(44, 56, 9, kWhite);
  boss.Circle(76, 56, 9, kWhite);
  boss.Circle(45, 57, 4, kInk);
  boss.Circle(77, 57, 4, kInk);
  Save(boss, "Sprite/Monster/Boss");
}

void Board() {
  struct T {
    const char* name;
    Rgba fill;
  } tiles[] = {{"Tile", {70, 110, 80, 255}},
               {"Tile_Lock", {60, 60, 66, 255}},
               {"Tile_Buff", {90, 150, 90, 255}},
               {"Tile_Select", {230, 230, 120, 255}}};
  for (auto& t : tiles) {
    Canvas c(120, 120);
    // Tiles keep a 2 pixel transparent margin, while the path pieces further down run right to the
    // canvas edge on the sides they connect.
    c.RoundRect(2, 2, 116, 116, 12, art::Shade(t.fill, 0.7f));
    c.RoundRect(6, 6, 108, 108, 10, t.fill);
    Save(c, std::string("Sprite/Tile/") + t.name);
  }
  // Path pieces: 0 across, 1 down, 2..5 corners (down-right, down-left, up-right, up-left),
  // 6 the entrance, 7 the exit.
  Rgba road{196, 170, 120, 255}, edge{150, 120, 80, 255};
  for (int i = 0; i < 8; ++i) {
    Canvas c(120, 120);
    // Draws one stretch of road: the edge colour first, then the surface 4 pixels inside it.
    auto band = [&](float x, float y, float w, float h) {
      c.RoundRect(x, y, w, h, 6, edge);
      c.RoundRect(x + 4, y + 4, w - 8, h - 8, 4, road);
    };
    switch (i) {
      case 0:
        band(0, 30, 120, 60);
        break;
      case 1:
        band(30, 0, 60, 120);
        break;
      case 2:
        // A corner is two bands that share the middle square from 30 to 90. Here the first runs on
        // to the right side and the second to the bottom, and cases 3 to 5 change which sides are
        // reached.
        band(30, 30, 90, 60), band(30, 30, 60, 90);
        break;
      case 3:
        band(0, 30, 90, 60), band(30, 30, 60, 90);
        break;
      case 4:
        band(30, 30, 90, 60), band(30, 0, 60, 90);
        break;
      case 5:
        band(0, 30, 90, 60), band(30, 0, 60, 90);
        break;
      case 6:
        band(0, 30, 120, 60), c.Circle(60, 60, 22, Rgba{80, 200, 90, 255});
        break;
      default:
        band(0, 30, 120, 60), c.Circle(60, 60, 22, Rgba{220, 60, 60, 255});
        break;
    }
    Save(c, "Sprite/Path/Line_" + std::to_string(i));
  }
}

// Tile buffs: an icon and a four-frame glow per kind (attack red with an arrow, speed blue with
// two chevrons, both gold with a star), and the board's snow overlay.
void Buffs() {
  // The order matters: the index picks the icon below, 0 for the arrow, 1 for the chevrons and
  // anything else for the star.
  struct K {
    const char* name;
    Rgba col;
  } kinds[] = {{"Atk", {235, 70, 60, 255}}, {"Spd", {60, 150, 250, 255}}, {"All", {250, 190, 40, 255}}};
  for (int k = 0; k < 3; ++k) {
    Canvas icon(40, 40);
    icon.Circle(20, 20, 19, kInk);
    icon.Circle(20, 20, 16, kinds[k].col);
    if (k == 0) {
      icon.Polygon({{20, 7}, {31, 20}, {24, 20}, {24, 32}, {16, 32}, {16, 20}, {9, 20}}, kWhite);
    } else if (k == 1) {
      icon.Polygon({{8, 10}, {18, 20}, {8, 30}, {8, 25}, {13, 20}, {8, 15}}, kWhite);
      icon.Polygon({{19, 10}, {29, 20}, {19, 30}, {19, 25}, {24, 20}, {19, 15}}, kWhite);
    } else {
      icon.Polygon(Star(20, 21, 13, 5), kWhite);
    }
    Save(icon, std::string("Sprite/Tile/BuffIcon_") + kinds[k].name);
    for (int f = 0; f < 4; ++f) {
      Canvas c(120, 120);
      // Runs from 0 to 1 over the four frames, taking the ring's alpha from 230 down to 140 while
      // its radius grows from 50 to 54.
      float t = static_cast<float>(f) / 3;
      uint8_t a = static_cast<uint8_t>(230 - 90 * t);
      Rgba glow = kinds[k].col;
      // The fill gets a third of the ring's alpha, 76 in the first frame, so the tile beneath
      // stays visible. The full value is put back before the ring is drawn.
      glow.a = static_cast<uint8_t>(a / 3);
      c.RoundRect(4, 4, 112, 112, 12, glow);
      glow.a = a;
      c.Ring(60, 60, 50 + 4 * t, 6, glow);
      char file[64];
      std::snprintf(file, sizeof file, "Sprite/Tile/Buff%s_%02d", kinds[k].name, f);
      Save(c, file);
    }
  }
  Canvas snow(240, 240);
  // Fifteen very faint discs lie on top of each other. The centre is under all of them and the
  // outside under few, so the tint builds up smoothly towards the middle.
  for (int r = 120; r > 0; r -= 8) snow.Circle(120, 120, static_cast<float>(r) * 1.4f, Rgba{220, 235, 255, 10});
  for (int i = 0; i < 60; ++i) {
    // Multiplying and wrapping scatters the flakes without a random generator, so each run draws
    // the same picture.
    float x = std::fmod(i * 97.3f, 240.0f), y = std::fmod(i * 53.7f + i * i * 3.1f, 240.0f);
    snow.Circle(x, y, 2.0f + static_cast<float>(i % 3), Rgba{255, 255, 255, 200});
  }
  Save(snow, "Sprite/Effect/Snow");
}

void Ui() {
  struct B {
    const char* name;
    Rgba col;
  } buttons[] = {{"Green", {70, 180, 90, 255}},
                 {"Blue", {60, 130, 230, 255}},
                 {"Red", {220, 70, 70, 255}},
                 {"Yellow", {240, 190, 50, 255}},
                 {"Gray", {140, 140, 150, 255}}};
  for (auto& b : buttons) {
    for (int down = 0; down < 2; ++down) {
      Canvas c(96, 96);
      Rgba face = down ? art::Shade(b.col, 0.8f) : b.col;
      // The dark plate shows as a lip under the face. Released, the face ends at y 88 and leaves 6
      // pixels of it; pressed, it sits 4 lower and leaves 2.
      c.RoundRect(2, 6, 92, 88, 22, art::Shade(b.col, 0.5f));
      c.RoundRect(2, down ? 6 : 2, 92, 86, 22, face);
      c.RoundRect(10, down ? 12 : 8, 76, 20, 10, art::Mix(face, kWhite, 0.3f));
      std::string name = std::string("Button_") + b.name + (down ? "_Down" : "");
      Save(c, "Sprite/UI/" + name);
      // The corner ends 24 pixels in from the canvas edge, margin included, so 30 keeps it out of
      // the stretched part.
      Border("Sprite/UI", name, 30);
    }
  }
  // Stage buttons by clear grade: a light face so the stage number reads in either of its colours,
  // with one gold star a grade above it.
  for (int grade = 0; grade < 4; ++grade) {
    Canvas c(96, 96);
    Rgba face{236, 232, 220, 255};
    c.RoundRect(2, 6, 92, 88, 22, art::Shade(face, 0.6f));
    c.RoundRect(2, 2, 92, 86, 22, face);
    // Three stars are drawn at every grade; the first ones up to the grade are gold and the rest
    // grey, so grade 0 has three grey stars.
    for (int i = 0; i < 3; ++i)
      c.Polygon(Star(28 + i * 20, 20, 9, 5), i < grade ? Rgba{245, 185, 40, 255} : Rgba{200, 195, 185, 255});
    std::string name = "StageGrade" + std::to_string(grade);
    Save(c, "Sprite/UI/" + name);
    Border("Sprite/UI", name, 30);
  }
  Canvas popup(128, 128);
  popup.RoundRect(0, 0, 128, 128, 30, Rgba{40, 46, 64, 255});
  popup.RoundRect(6, 6, 116, 116, 25, Rgba{236, 232, 220, 255});
  Save(popup, "Sprite/UI/Popup_Bg");
  Border("Sprite/UI", "Popup_Bg", 40);
  Canvas panel(64, 64);
  panel.RoundRect(0, 0, 64, 64, 14, Rgba{255, 255, 255, 255});
  Save(panel, "Sprite/UI/Panel");
  Border("Sprite/UI", "Panel", 20);
  Canvas dark(64, 64);
  dark.RoundRect(0, 0, 64, 64, 14, Rgba{28, 32, 44, 230});
  Save(dark, "Sprite/UI/Panel_Dark");
  Border("Sprite/UI", "Panel_Dark", 20);
  Canvas frame(64, 64);
  // The ring is drawn 5 px outside a tile, so its inner edge follows the tile's own corner (radius
  // 14) and its outer edge runs 5 px beyond it; a squarer inner corner let the popup's background
  // show between the ring and the tile.
  frame.RoundRect(0, 0, 64, 64, 19, Rgba{255, 255, 255, 255});
  // The middle has to become transparent, which painting over it cannot do. The radius of 14 is
  // the outer 19 less the 5 pixel thickness, so the ring is equally thick round the corners.
  frame.CutRoundRect(5, 5, 54, 54, 14);
  Save(frame, "Sprite/UI/Frame");
  Border("Sprite/UI", "Frame", 20);
  Canvas bar(64, 24);
  bar.RoundRect(0, 0, 64, 24, 12, Rgba{30, 30, 40, 255});
  Save(bar, "Sprite/UI/Bar_Bg");
  Border("Sprite/UI", "Bar_Bg", 11);
  Canvas fill(64, 24);
  fill.RoundRect(0, 0, 64, 24, 12, Rgba{90, 210, 110, 255});
  Save(fill, "Sprite/UI/Bar_Fill");
  Canvas spinner(96, 96);
  for (int i = 0; i < 12; ++i) {
    float a = 2 * kPi * i / 12;
    // Rises from 40 on the first dot to 40 + 215 = 255 on the last, which gives the ring of dots a
    // fading tail.
    uint8_t alpha = static_cast<uint8_t>(40 + 215 * i / 11);
    spinner.Circle(48 + 34 * std::cos(a), 48 + 34 * std::sin(a), 7, Rgba{255, 255, 255, alpha});
  }
  Save(spinner, "Sprite/UI/Loading");
  Canvas white(8, 8);
  // Radius 0 skips the corner calculation, so each of the 64 pixels is fully covered, with no soft
  // border.
  white.RoundRect(0, 0, 8, 8, 0, kWhite);
  Save(white, "Sprite/UI/White");
  Canvas logo(400, 160);
  logo.RoundRect(0, 0, 400, 160, 40, Rgba{40, 60, 110, 255});
  logo.RoundRect(8, 8, 384, 144, 34, Rgba{70, 110, 200, 255});
  for (int i = 0; i < 4; ++i) Shape(logo, i, 90.0f + i * 74.0f, 80, 26, art::Hsv(i * 80.0f + 20, 0.7f, 0.95f));
  Save(logo, "Sprite/UI/Logo");
}

void Icons() {
  // Makes the canvas, lets the callback draw on it and saves it under the given name. The callback
  // runs before this returns, so the icons below can capture local colours by reference.
  auto icon = [](const std::string& name, auto draw) {
    Canvas c(64, 64);
    draw(c);
    Save(c, "Sprite/Icon/" + name);
  };
  Rgba gold{250, 200, 50, 255}, ruby{230, 40, 90, 255}, blue{70, 140, 240, 255}, green{80, 200, 100, 255};
  icon("Coin", [&](Canvas& c) { c.Circle(32, 32, 26, art::Shade(gold, 0.7f)), c.Circle(32, 32, 21, gold); });
  icon("Ruby", [&](Canvas& c) { c.Polygon({{32, 6}, {56, 26}, {32, 58}, {8, 26}}, ruby); });
  icon("Star", [&](Canvas& c) { c.Polygon(Star(32, 34, 27, 5), gold); });
  icon("Star_Empty", [&](Canvas& c) { c.Polygon(Star(32, 34, 27, 5), Rgba{90, 90, 100, 255}); });
  icon("Lock", [&](Canvas& c) {
    // The ring goes first so that the body, starting at y 26, hides its lower part and leaves a
    // shackle standing out of the top.
    c.Ring(32, 24, 14, 5, kInk), c.RoundRect(14, 26, 36, 30, 6, Rgba{120, 120, 130, 255});
  });
  icon("Close", [&](Canvas& c) {
    c.Circle(32, 32, 28, ruby);
    c.Polygon({{18, 22}, {22, 18}, {46, 42}, {42, 46}}, kWhite);
    c.Polygon({{42, 18}, {46, 22}, {22, 46}, {18, 42}}, kWhite);
  });
  icon("Back", [&](Canvas& c) {
    c.Polygon({{10, 32}, {36, 10}, {36, 24}, {56, 24}, {56, 40}, {36, 40}, {36, 54}}, blue);
  });
  icon("Setting", [&](Canvas& c) {
    // An eight-pointed star with a dark disc in the middle serves as the gear.
    c.Polygon(Star(32, 32, 28, 8), Rgba{150, 150, 160, 255}), c.Circle(32, 32, 9, kInk);
  });
  icon("Sound_On", [&](Canvas& c) { c.Polygon({{8, 24}, {22, 24}, {38, 10}, {38, 54}, {22, 40}, {8, 40}}, green); });
  icon("Sound_Off", [&](Canvas& c) {
    c.Polygon({{8, 24}, {22, 24}, {38, 10}, {38, 54}, {22, 40}, {8, 40}}, Rgba{120, 120, 120, 255});
  });
  icon("Music_On", [&](Canvas& c) { c.Circle(22, 46, 10, green), c.RoundRect(28, 10, 6, 38, 2, green); });
  icon("Music_Off", [&](Canvas& c) {
    c.Circle(22, 46, 10, Rgba{120, 120, 120, 255}), c.RoundRect(28, 10, 6, 38, 2, Rgba{120, 120, 120, 255});
  });
  icon("Trophy", [&](Canvas& c) {
    c.RoundRect(16, 8, 32, 30, 10, gold), c.RoundRect(26, 36, 12, 12, 2, gold), c.RoundRect(18, 48, 28, 8, 3, gold);
  });
  icon("Box", [&](Canvas& c) {
    c.RoundRect(8, 18, 48, 38, 6, Rgba{170, 110, 60, 255}), c.RoundRect(6, 12, 52, 12, 4, Rgba{200, 140, 80, 255});
  });
  icon("Mail", [&](Canvas& c) {
    c.RoundRect(6, 14, 52, 36, 6, kWhite), c.Polygon({{8, 16}, {56, 16}, {32, 36}}, blue);
  });
  icon("Quest", [&](Canvas& c) {
    c.RoundRect(12, 6, 40, 52, 6, Rgba{240, 230, 200, 255}), c.RoundRect(18, 16, 28, 5, 2, kInk),
        c.RoundRect(18, 28, 28, 5, 2, kInk);
  });
  icon("Shop", [&](Canvas& c) {
    c.RoundRect(8, 24, 48, 32, 4, blue), c.Polygon({{4, 24}, {14, 8}, {50, 8}, {60, 24}}, ruby);
  });
  icon("Turret", [&](Canvas& c) { Shape(c, 4, 32, 36, 20, green), c.RoundRect(28, 4, 8, 24, 3, kInk); });
  icon("Battle", [&](Canvas& c) { c.Polygon({{10, 50}, {46, 10}, {54, 18}, {14, 54}}, Rgba{200, 200, 210, 255}); });
  icon("Rank", [&](Canvas& c) {
    c.Polygon({{12, 8}, {52, 8}, {52, 40}, {32, 58}, {12, 40}}, blue), c.Polygon(Star(32, 28, 12, 5), gold);
  });
  icon("Stage", [&](Canvas& c) { c.RoundRect(28, 6, 6, 52, 2, kInk), c.Polygon({{34, 8}, {58, 18}, {34, 28}}, ruby); });
  icon("Check", [&](Canvas& c) { c.Polygon({{8, 34}, {16, 26}, {26, 36}, {50, 12}, {58, 20}, {26, 52}}, green); });
  icon("Plus", [&](Canvas& c) {
    c.Circle(32, 32, 28, green), c.RoundRect(28, 14, 8, 36, 3, kWhite), c.RoundRect(14, 28, 36, 8, 3, kWhite);
  });
  icon("Pause", [&](Canvas& c) { c.RoundRect(16, 12, 12, 40, 3, kWhite), c.RoundRect(36, 12, 12, 40, 3, kWhite); });
  icon("Fast", [&](Canvas& c) {
    c.Polygon({{8, 12}, {32, 32}, {8, 52}}, kWhite), c.Polygon({{32, 12}, {56, 32}, {32, 52}}, kWhite);
  });
  icon("Heart", [&](Canvas& c) {
    c.Circle(22, 26, 13, ruby), c.Circle(42, 26, 13, ruby), c.Polygon({{10, 32}, {54, 32}, {32, 56}}, ruby);
  });
  icon("Sp", [&](Canvas& c) {
    c.Polygon({{36, 4}, {14, 36}, {30, 36}, {26, 60}, {50, 26}, {34, 26}}, Rgba{80, 220, 255, 255});
  });
  icon("Time", [&](Canvas& c) {
    c.Circle(32, 32, 26, kWhite), c.Ring(32, 32, 26, 4, kInk), c.RoundRect(30, 14, 4, 20, 2, kInk),
        c.RoundRect(30, 30, 16, 4, 2, kInk);
  });
  icon("Ad", [&](Canvas& c) {
    c.RoundRect(6, 14, 52, 36, 8, Rgba{250, 140, 40, 255}), c.Polygon({{26, 22}, {42, 32}, {26, 42}}, kWhite);
  });
  // The centres are 24 apart and the radius is 12, so the two rings just touch at x = 32.
  icon("Infinity", [&](Canvas& c) { c.Ring(20, 32, 12, 5, blue), c.Ring(44, 32, 12, 5, blue); });
  // The lesson's pointing hand: a raised finger over a fist.
  icon("Hand", [&](Canvas& c) {
    Rgba skin{255, 214, 170, 255};
    // Fist and finger each get a dark copy with skin 2 pixels inside it. The finger's skin comes
    // last and covers the fist's outline where they meet, so the two read as one hand.
    c.RoundRect(14, 30, 36, 28, 10, art::Shade(skin, 0.75f)), c.RoundRect(16, 32, 32, 24, 9, skin),
        c.RoundRect(24, 4, 12, 34, 6, art::Shade(skin, 0.75f)), c.RoundRect(26, 6, 8, 32, 4, skin);
  });
}

// A picture for every box, pack and offer the item records name ("IconPath" under Sprite/Box):
// a chest in a colour of its own, darker lid, a gold clasp, and a gem for the grade it can give.
void Boxes(const fs::path& src) {
  // With an error code the iterator does not throw when the folder is missing: the loop has
  // nothing to visit and no box pictures are drawn here.
  std::error_code ec;
  // Keyed by file name because several records may share a picture. emplace keeps the type of the
  // first record met and ignores later ones.
  std::map<std::string, int> pictures;  // file name -> item type (grade of the box)
  for (auto& entry : fs::recursive_directory_iterator(src / "BoxItems", ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // The last argument turns exceptions off: a malformed file yields a value that is not an
    // object, which the next line skips.
    nlohmann::json item = nlohmann::json::parse(in, nullptr, false);
    if (!item.is_object() || !item.contains("IconPath") || !item["IconPath"].is_string()) continue;
    std::string icon = item["IconPath"].get<std::string>();
    const std::string prefix = "/Sprite/Box/";
    // Only paths that begin with this folder count; a record whose icon lives elsewhere gets no
    // box here.
    if (icon.rfind(prefix, 0) != 0) continue;
    // Drops any further folders and the extension: "/Sprite/Box/Big.png" becomes "Big".
    std::string name = fs::path(icon.substr(prefix.size())).stem().string();
    int type = item.value("ItemType", 0);
    pictures.emplace(name, type);
  }
  for (auto& [name, type] : pictures) {
    // An FNV-1a hash of the name picks the hue, so a box keeps its colour when others are added or
    // removed. The multiplication is meant to wrap, which unsigned arithmetic allows.
    unsigned hash = 2166136261u;
    for (unsigned char ch : name) hash = (hash ^ ch) * 16777619u;
    Rgba body = art::Hsv(static_cast<float>(hash % 360u), 0.55f, 0.85f);
    Canvas c(128, 128);
    c.RoundRect(14, 46, 100, 70, 12, body);
    c.RoundRect(8, 30, 112, 28, 10, art::Shade(body, 0.7f));
    c.RoundRect(56, 44, 16, 24, 4, Rgba{250, 200, 50, 255});
    // Types of 3 and more share the gold gem, and 0, also used when a record gives no type, gets
    // the grey one.
    Rgba gem = type >= 3   ? Rgba{250, 170, 40, 255}
               : type == 2 ? Rgba{190, 90, 240, 255}
               : type == 1 ? Rgba{70, 140, 240, 255}
                           : Rgba{200, 200, 210, 255};
    c.Polygon(Star(64, 90, 16, 5), gem);
    Save(c, "Sprite/Box/" + name);
  }
}

// Declared ahead because DeckAndBoxes uses it before its definition.
void EffectFrames(const std::string& name, int frames, float hue);

// The deck page and the box panel: level badges 1..12, the in-deck and "put here" marks, the upgrade arrow,
// the top-level and new labels, the detail tab's grade frame (top, body, link, bottom per grade), one box
// picture per pack type and the upgrade burst.
void DeckAndBoxes() {
  for (int level = 1; level <= 12; ++level) {
    Canvas c(48, 48);
    // Tested from the top down: 12 is gold, 8 to 11 purple, 4 to 7 blue and 1 to 3 green.
    Rgba m = level >= 12  ? Rgba{250, 176, 32, 255}
             : level >= 8 ? Rgba{170, 80, 230, 255}
             : level >= 4 ? Rgba{60, 140, 255, 255}
                          : Rgba{90, 170, 90, 255};
    c.Circle(24, 24, 22, art::Shade(m, 0.6f));
    c.Circle(24, 24, 18, m);
    // Two digits are 7 cells wide, 15.4 pixels at 2.2, against 3 cells for one digit, so the
    // smaller cell keeps them well inside the disc.
    c.Number(level, 24, 24, level >= 10 ? 2.2f : 2.8f, kWhite);
    char name[64];
    std::snprintf(name, sizeof name, "Sprite/Turret/Level_%02d", level);
    Save(c, name);
  }
  Rgba green{80, 200, 100, 255}, gold{250, 200, 50, 255}, red{230, 60, 70, 255};
  Canvas use(40, 40);
  use.Circle(20, 20, 18, art::Shade(green, 0.6f)), use.Circle(20, 20, 15, green);
  use.Polygon({{9, 21}, {14, 16}, {18, 20}, {27, 11}, {32, 16}, {18, 29}}, kWhite);
  Save(use, "Sprite/UI/Deck_Use");
  Canvas change(64, 64);
  change.Ring(32, 32, 24, 6, gold);
  change.Polygon({{44, 4}, {60, 14}, {44, 24}}, gold), change.Polygon({{20, 40}, {4, 50}, {20, 60}}, gold);
  Save(change, "Sprite/UI/Deck_Change");
  Canvas arrow(40, 40);
  arrow.Polygon({{20, 3}, {37, 20}, {27, 20}, {27, 37}, {13, 37}, {13, 20}, {3, 20}}, green);
  Save(arrow, "Sprite/UI/Arrow_Up");
  Canvas max(100, 32);
  max.RoundRect(0, 0, 100, 32, 12, art::Shade(gold, 0.7f)), max.RoundRect(3, 3, 94, 26, 10, gold);
  for (int i = 0; i < 3; ++i) max.Polygon(Star(30 + i * 20, 16, 9, 5), kWhite);
  Save(max, "Sprite/UI/Max");
  Canvas mark(48, 26);
  mark.RoundRect(0, 0, 48, 26, 10, red);
  mark.Polygon(Star(24, 13, 9, 5), kWhite);
  Save(mark, "Sprite/UI/New");
  const char* parts[] = {"Top", "Body", "Link", "Bot"};
  for (int g = 0; g < 4; ++g) {
    Rgba base = kGrade[g];
    for (int p = 0; p < 4; ++p) {
      // The parts have three sizes: the link is 24x60, the body 96x96, and the top and bottom
      // 96x30.
      int w = p == 2 ? 24 : 96, hgt = p == 1 ? 96 : p == 2 ? 60 : 30;
      Canvas c(w, hgt);
      if (p == 1) {
        c.RoundRect(0, 0, 96, 96, 18, art::Shade(base, 0.55f));
        c.RoundRect(6, 6, 84, 84, 14, art::Mix(base, kWhite, 0.82f));
      } else if (p == 2) {
        c.RoundRect(4, 0, 16, 60, 6, art::Shade(base, 0.8f));
        c.Circle(12, 30, 8, base);
      } else {
        // Top and bottom share their geometry and differ only in the rim, which is darker on the
        // bottom.
        c.RoundRect(0, 0, 96, 30, 12, art::Shade(base, p == 0 ? 0.9f : 0.6f));
        c.RoundRect(3, 3, 90, 24, 10, base);
      }
      std::string name = std::string("Detail_") + parts[p] + "_" + std::to_string(g);
      Save(c, "Sprite/Turret/" + name);
      // The link gets no border entry. The others use margins that cover their corner radius, 18
      // for the body and 12 for the two ends.
      if (p != 2) Border("Sprite/Turret", name, p == 1 ? 20 : 12);
    }
  }
  for (int type = 0; type < 18; ++type) {
    // Eighteen types at 20 degrees each fill the colour circle exactly once, so no two share a
    // hue.
    Rgba body = art::Hsv(static_cast<float>(type * 20 % 360), 0.5f, 0.85f);
    Canvas c(128, 128);
    // The same chest as in Boxes, with a number in place of the gem. Both write to Sprite/Box and
    // main runs Boxes first, so a record's picture named like one of these is replaced.
    c.RoundRect(14, 46, 100, 70, 12, body);
    c.RoundRect(8, 30, 112, 28, 10, art::Shade(body, 0.7f));
    c.RoundRect(56, 44, 16, 24, 4, gold);
    c.Number(type + 1, 64, 90, 3.0f, kWhite);
    char name[64];
    std::snprintf(name, sizeof name, "Sprite/Box/Pack_%02d", type);
    Save(c, name);
  }
  // The deck selector: each deck's button selected and not, with its number.
  for (int d = 1; d <= 3; ++d)
    for (bool on : {true, false}) {
      Canvas c(100, 56);
      Rgba base = on ? Rgba{70, 140, 240, 255} : Rgba{110, 116, 130, 255};
      c.RoundRect(0, 0, 100, 56, 14, art::Shade(base, 0.65f));
      c.RoundRect(3, 3, 94, 50, 12, base);
      c.Number(d, 50, 28, 3.4f, on ? kWhite : Rgba{210, 214, 222, 255});
      Save(c, "Sprite/UI/Deck" + std::to_string(d) + (on ? "_Use" : "_None"));
    }
  // Effects runs later and writes the same file names if the templates also have an effect called
  // "Upgrade".
  EffectFrames("Upgrade", 8, 45);
}

void Ranks() {
  for (int tier = 1; tier <= 20; ++tier) {
    Canvas c(96, 96);
    // Five metals of four steps each: bronze, silver, gold, platinum, diamond.
    static const Rgba metal[5] = {
        {190, 120, 70, 255}, {180, 190, 200, 255}, {240, 190, 50, 255}, {90, 210, 200, 255}, {150, 120, 250, 255}};
    // Four tiers to a metal: tier 7 gives (7 - 1) / 4 = 1, silver, and 6 % 4 + 1 = 3 stars.
    Rgba m = metal[(tier - 1) / 4];
    c.Polygon({{12, 10}, {84, 10}, {84, 54}, {48, 88}, {12, 54}}, art::Shade(m, 0.55f));
    c.Polygon({{17, 15}, {79, 15}, {79, 52}, {48, 81}, {17, 52}}, m);
    int steps = (tier - 1) % 4 + 1;
    // The stars sit 15 pixels apart around x = 48: three of them land at 33, 48 and 63.
    for (int s = 0; s < steps; ++s) c.Polygon(Star(48 + (s - (steps - 1) / 2.0f) * 15, 28, 7, 5), kWhite);
    c.Number(tier, 48, 56, 3.2f, kInk);
    char name[64];
    std::snprintf(name, sizeof name, "Sprite/Rank/Rank_%02d", tier);
    Save(c, name);
  }
}

// Draws a burst that widens and fades over its frames, numbered from 00. The hue is the only thing
// that tells one effect's frames from another's of the same length. A count of zero writes
// nothing.
void EffectFrames(const std::string& name, int frames, float hue) {
  for (int f = 0; f < frames; ++f) {
    Canvas c(96, 96);
    // A single frame has no span to divide by and shows the middle of the burst instead.
    float t = frames > 1 ? static_cast<float>(f) / (frames - 1) : 0.5f;
    // Fades from 255 to about a fifth of that, so the last frame is still faintly visible.
    uint8_t a = static_cast<uint8_t>(255 * (1 - 0.8f * t));
    Rgba col = art::Hsv(hue, 0.7f, 1.0f, a);
    c.Circle(48, 48, 10 + 30 * t, art::Hsv(hue, 0.35f, 1.0f, static_cast<uint8_t>(a / 2)));
    c.Ring(48, 48, 12 + 32 * t, 4 + 6 * (1 - t), col);
    for (int s = 0; s < 6; ++s) {
      // Six sparks 60 degrees apart turn by 1.5 radians over the whole effect while they move
      // outwards and shrink.
      float ang = 2 * kPi * s / 6 + t * 1.5f;
      c.Circle(48 + (16 + 26 * t) * std::cos(ang), 48 + (16 + 26 * t) * std::sin(ang), 4 * (1 - t) + 1, col);
    }
    char file[160];
    std::snprintf(file, sizeof file, "Sprite/Effect/%s_%02d", name.c_str(), f);
    Save(c, file);
  }
}

void Effects(const fs::path& src) {
  std::ifstream in(src / "Prefab/Battle/Templates.json");
  // A missing or malformed file gives a value that is not an object; the effects are then left
  // out, but the bullet and the particle are still drawn.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  int index = 0;
  if (j.is_object() && j.contains("effects") && j["effects"].is_object()) {
    for (auto& [name, e] : j["effects"].items()) {
      // Advances once per effect, so its plain, line and animation frames share a hue. Entries
      // come in name order, so a new effect shifts the colours of those sorted after it.
      float hue = static_cast<float>(index++) * 37.0f;
      if (e.contains("frames") && e["frames"].is_number_integer()) EffectFrames(name, e["frames"].get<int>(), hue);
      if (e.contains("lineFrames") && e["lineFrames"].is_number_integer())
        EffectFrames(name, e["lineFrames"].get<int>(), hue);
      // These frames carry the animation's name as well, as in Effect_Anim_00, which keeps several
      // animations of one effect apart.
      if (e.contains("animations") && e["animations"].is_object())
        for (auto& [an, a] : e["animations"].items())
          if (a.contains("frames") && a["frames"].is_number_integer())
            EffectFrames(name + "_" + an, a["frames"].get<int>(), hue);
    }
  }
  Canvas bullet(24, 24);
  bullet.Circle(12, 12, 9, Rgba{255, 230, 120, 255});
  bullet.Circle(12, 12, 5, kWhite);
  Save(bullet, "Sprite/Effect/Bullet");
  Canvas particle(32, 32);
  // Fifteen nearly transparent discs, each a pixel smaller than the one before, add up to a dot
  // that is strongest in the middle and fades towards its rim.
  for (int r = 15; r > 0; --r)
    particle.Circle(16, 16, static_cast<float>(r), Rgba{255, 255, 255, static_cast<uint8_t>(18)});
  Save(particle, "Sprite/Effect/Particle");
}

// Sounds: 16-bit mono WAV tones with a short fade, so nothing clicks.
void Wav(const std::string& name, std::vector<std::pair<float, float>> notes, float noteSeconds, float volume) {
  const int rate = 22050;
  std::vector<int16_t> samples;
  // Each note is a frequency and a length counted in noteSeconds, and frequency 0 is a rest.
  // {1046, 2} at 0.07 sounds for 0.14 seconds.
  for (auto [freq, len] : notes) {
    int n = static_cast<int>(rate * noteSeconds * len);
    for (int i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / rate;
      // Rises over the first 200 samples, about 9 ms, and falls over the last 400, about 18 ms.
      // Each note starts at silence and dies away almost to it, so the joins between notes stay
      // smooth too.
      float env = std::min(1.0f, std::min(i / 200.0f, (n - i) / 400.0f));
      // A tone plus a quieter octave above it. Together they never exceed 0.9, so with a volume up
      // to 1 the sample fits in 16 bits.
      float v = freq > 0 ? std::sin(2 * kPi * freq * t) * 0.7f + std::sin(4 * kPi * freq * t) * 0.2f : 0;
      samples.push_back(static_cast<int16_t>(v * env * volume * 32767));
    }
  }
  fs::path file = gOut / ("Sound/" + name + ".wav");
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Copies the bytes in the machine's own order. WAV fields are little-endian, so the tool has to
  // run on a little-endian host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  // The size field leaves out the 8 bytes before its end: 36 is the remainder of the 44 byte
  // header, to which the sample bytes are added.
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
  // A 16 byte format block: PCM, one channel, the sample rate, bytes per second, 2 bytes per
  // sample frame and 16 bits per sample.
  out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4), u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
  // A stream that failed to open ignores the writes and stays failed, so this one check covers
  // that case too.
  if (!out) gFailed = true;
  ++gCount;
}

void Sounds() {
  Wav("Button", {{880, 1}}, 0.06f, 0.5f);
  Wav("Summon", {{523, 1}, {784, 1}}, 0.08f, 0.5f);
  Wav("Merge", {{523, 1}, {659, 1}, {1046, 2}}, 0.07f, 0.5f);
  Wav("Hit", {{220, 1}}, 0.05f, 0.4f);
  Wav("Coin", {{1318, 1}, {1568, 1}}, 0.05f, 0.4f);
  Wav("Error", {{196, 2}}, 0.1f, 0.5f);
  Wav("Win", {{523, 1}, {659, 1}, {784, 1}, {1046, 3}}, 0.12f, 0.5f);
  Wav("Lose", {{392, 1}, {330, 1}, {262, 3}}, 0.15f, 0.5f);
  // The zeros are rests: two short tones, then five units of silence, 8 * 0.12 = 0.96 seconds
  // altogether.
  Wav("PvpSearch", {{660, 1}, {0, 1}, {880, 1}, {0, 5}}, 0.12f, 0.35f);
  Wav("BoxOpen", {{392, 1}, {523, 1}, {659, 1}, {784, 2}}, 0.09f, 0.5f);
  Wav("BoxCard", {{1046, 1}}, 0.05f, 0.35f);
  Wav("Upgrade", {{523, 1}, {784, 1}, {1046, 1}, {1318, 2}}, 0.07f, 0.5f);
  // Eight notes of 2 * 0.25 seconds make a 4 second tune. It starts from silence and fades out at
  // the end, so it can be repeated without a click.
  Wav("Bgm_Main", {{262, 2}, {330, 2}, {392, 2}, {330, 2}, {294, 2}, {349, 2}, {440, 2}, {349, 2}}, 0.25f, 0.25f);
  Wav("Bgm_Battle", {{220, 1}, {220, 1}, {262, 1}, {294, 1}, {220, 1}, {196, 1}, {262, 1}, {247, 1}}, 0.2f, 0.25f);
}

// The eight PvP emoticons (faces a player sends the opponent) and the speech bubble they show in.
void Emoticons() {
  Rgba skin{250, 205, 70, 255}, line{60, 40, 30, 255}, red{220, 60, 60, 255}, blue{80, 150, 240, 255};
  // Draws the head, lets the callback put the features on top and saves the result under its
  // number. As with the icons, the callback runs at once, so capturing the colours by reference is
  // fine.
  auto face = [&](int n, auto draw) {
    Canvas c(96, 96);
    c.Circle(48, 48, 42, art::Shade(skin, 0.75f));
    c.Circle(48, 48, 38, skin);
    draw(c);
    char name[64];
    std::snprintf(name, sizeof name, "Sprite/Emoticon/Emoticon_%02d", n);
    Save(c, name);
  };
  auto eyes = [&](Canvas& c) { c.Circle(34, 38, 5, line), c.Circle(62, 38, 5, line); };
  face(1, [&](Canvas& c) { eyes(c), c.Polygon({{28, 58}, {68, 58}, {60, 70}, {48, 74}, {36, 70}}, line); });
  face(2, [&](Canvas& c) {
    c.Polygon({{26, 40}, {40, 34}, {40, 38}}, line), c.Polygon({{70, 40}, {56, 34}, {56, 38}}, line);
    // The mouth has to come before the red shape, which lies inside it.
    c.Polygon({{24, 54}, {72, 54}, {62, 76}, {34, 76}}, line), c.RoundRect(36, 66, 24, 8, 4, red);
  });
  face(3, [&](Canvas& c) {
    eyes(c), c.Polygon({{30, 72}, {48, 60}, {66, 72}, {62, 76}, {48, 66}, {34, 76}}, line);
    c.Circle(34, 52, 5, blue);
  });
  face(4, [&](Canvas& c) {
    c.Polygon({{24, 26}, {44, 36}, {42, 40}, {22, 30}}, line);
    c.Polygon({{72, 26}, {52, 36}, {54, 40}, {74, 30}}, line);
    eyes(c), c.RoundRect(32, 64, 32, 6, 3, line);
    c.Circle(80, 18, 9, red);
  });
  face(5, [&](Canvas& c) { c.Circle(34, 36, 7, line), c.Circle(62, 36, 7, line), c.Circle(48, 66, 10, line); });
  face(6, [&](Canvas& c) {
    c.Circle(34, 38, 5, line), c.RoundRect(54, 36, 16, 5, 2, line);
    c.Polygon({{30, 58}, {66, 58}, {48, 72}}, line);
  });
  face(7, [&](Canvas& c) {
    eyes(c), c.RoundRect(34, 60, 28, 6, 3, line);
    c.Polygon({{60, 90}, {60, 66}, {70, 52}, {76, 54}, {74, 66}, {90, 66}, {90, 90}}, blue);
  });
  face(8, [&](Canvas& c) {
    eyes(c), c.Polygon({{30, 58}, {66, 58}, {48, 72}}, line);
    c.Circle(70, 22, 9, red), c.Circle(84, 22, 9, red), c.Polygon({{62, 26}, {92, 26}, {77, 42}}, red);
  });
  Canvas bubble(96, 96);
  bubble.RoundRect(0, 0, 96, 84, 26, Rgba{40, 46, 64, 255});
  bubble.RoundRect(4, 4, 88, 76, 22, kWhite);
  // The tail starts at y 80, where the white part ends, and is drawn last, so it breaks through
  // the dark rim and joins the white. The body stops at 84 to leave room for it.
  bubble.Polygon({{36, 80}, {60, 80}, {48, 96}}, kWhite);
  Save(bubble, "Sprite/UI/Bubble");
}

}  // namespace

// The local catalogue server's content: the cross-promotion's index, this game's category and its
// pictures (fourteen game icons, both backgrounds, the got-it badge, the icon plate and three buttons).
// Addresses are written with "{BASE}", which the server replaces with its own address.
void MoreCatalogue() {
  const std::string dir = "MoreCatalogue/";
  // Pictures go into the catalogue's img folder. The JSON below repeats these names by hand and
  // without the extension, so a renamed picture must be renamed there as well.
  auto save = [&](const Canvas& c, const std::string& name) { Save(c, dir + "img/" + name); };
  const int kGames = 14;
  // Collects one entry per icon during the loop and becomes the category's "PACKAGE" list further
  // down.
  nlohmann::json games = nlohmann::json::array();
  for (int i = 0; i < kGames; ++i) {
    Canvas c(120, 120);
    // Spreads the fourteen icons evenly round the colour circle, so no two have the same hue.
    Rgba face = art::Hsv(i * 360.0f / kGames, 0.65f, 0.9f);
    c.RoundRect(0, 0, 120, 120, 26, art::Shade(face, 0.55f));
    c.RoundRect(4, 4, 112, 112, 23, face);
    Shape(c, i % 4, 60, 48, 26, art::Mix(face, kWhite, 0.75f));
    c.Number(i + 1, 60, 96, 4, kInk);
    char name[16];
    std::snprintf(name, sizeof name, "game%02d", i + 1);
    save(c, name);
    games.push_back({{"AOS_PACKAGE", std::string("com.velstra.game") + std::to_string(i + 1)},
                     {"iOS_APPID", std::to_string(1000 + i)},
                     {"IMG_URL", std::string("{BASE}img/") + name},
                     {"AOS_ALLOW_CONTRY_CODE", "all"},
                     {"AOS_DENY_CONTRY_CODE", "empty"},
                     {"IOS_ALLOW_CONTRY_CODE", "all"},
                     {"IOS_DENY_CONTRY_CODE", "empty"}});
  }
  for (int landscape = 0; landscape < 2; ++landscape) {
    // One pass draws the portrait background and the other the landscape one, with the same
    // decoration fitted to swapped sides.
    int w = landscape ? 1280 : 720, h = landscape ? 720 : 1280;
    Canvas c(w, h);
    // Sixteen bands stepping between two colours stand in for a gradient. Each is a pixel taller
    // than its step and the next opaque band covers the overlap, so no gap can show.
    for (int band = 0; band < 16; ++band)
      c.RoundRect(0, band * h / 16.0f, static_cast<float>(w), h / 16.0f + 1, 0,
                  art::Mix(Rgba{34, 30, 70, 255}, Rgba{70, 40, 110, 255}, band / 15.0f));
    c.RoundRect(16, 16, w - 32.0f, h - 32.0f, 36, Rgba{255, 255, 255, 28});
    c.RoundRect(28, 28, w - 56.0f, h - 56.0f, 30, Rgba{20, 18, 44, 150});
    // Multiplying and taking the remainder spreads the dots over either size, in the same places
    // on each run.
    for (int i = 0; i < 24; ++i)
      c.Circle(static_cast<float>((i * 397) % w), static_cast<float>((i * 211) % h), 2.0f + i % 3,
               Rgba{255, 240, 200, 120});
    save(c, landscape ? "bg_row" : "bg_col");
  }
  Canvas gotit(64, 64);
  gotit.Circle(32, 32, 30, Rgba{30, 120, 60, 255});
  gotit.Circle(32, 32, 26, Rgba{80, 200, 110, 255});
  gotit.Polygon({{16, 33}, {22, 27}, {29, 34}, {44, 18}, {50, 24}, {29, 45}}, kWhite);
  save(gotit, "gotit");
  Canvas plate(150, 150);
  plate.RoundRect(0, 0, 150, 150, 32, Rgba{255, 255, 255, 60});
  plate.RoundRect(6, 6, 138, 138, 28, Rgba{255, 255, 255, 36});
  save(plate, "iconback");
  struct Btn {
    const char* name;
    Rgba col;
  } buttons[] = {{"more", {60, 130, 230, 255}}, {"start", {70, 180, 90, 255}}};
  for (auto& b : buttons) {
    Canvas c(280, 100);
    c.RoundRect(0, 4, 280, 96, 30, art::Shade(b.col, 0.5f));
    c.RoundRect(0, 0, 280, 92, 30, b.col);
    c.RoundRect(14, 8, 252, 24, 12, art::Mix(b.col, kWhite, 0.3f));
    save(c, b.name);
  }
  Canvas x(80, 80);
  x.Circle(40, 40, 38, Rgba{120, 30, 30, 255});
  x.Circle(40, 40, 34, Rgba{220, 70, 70, 255});
  x.Polygon({{24, 30}, {30, 24}, {56, 50}, {50, 56}}, kWhite);
  x.Polygon({{50, 24}, {56, 30}, {30, 56}, {24, 50}}, kWhite);
  save(x, "x");
  // The main screen's button that opens the promotion: four small tiles.
  Canvas icon(64, 64);
  for (int i = 0; i < 4; ++i)
    icon.RoundRect(6.0f + (i % 2) * 28, 6.0f + (i / 2) * 28, 24, 24, 6, art::Hsv(i * 90.0f + 30, 0.6f, 0.95f));
  // This one goes through Save rather than the local save, so it lands among the game's own icons
  // and not in the catalogue.
  Save(icon, "Sprite/Icon/MoreGames");

  nlohmann::json category = {{"DENY_APPID", "empty"},
                             {"RATE", "100"},
                             {"BG_IMG_URL_ROW", "{BASE}img/bg_row"},
                             {"BG_IMG_URL_COL", "{BASE}img/bg_col"},
                             {"GOTIT_IMG_URL", "{BASE}img/gotit"},
                             {"ICONBACK_IMG_URL", "{BASE}img/iconback"},
                             {"MORE_IMG_URL", "{BASE}img/more"},
                             {"START_IMG_URL", "{BASE}img/start"},
                             {"X_IMG_URL", "{BASE}img/x"},
                             {"PACKAGE", games}};
  // The index leads a client in two steps: the app's id gives the category "td", and the category
  // gives the address of td.json. Both spellings of "td" must match.
  nlohmann::json index = {{"APPS", {{"com.td.towerdefence", "td"}}}, {"CATEGORYS", {{"td", "{BASE}moregame/td.json"}}}};
  // An output stream does not create folders, so this one must exist before the two files are
  // opened.
  fs::create_directories(gOut / dir / "moregame");
  std::ofstream(gOut / dir / "moregame/main.json") << index.dump(1) << "\n";
  std::ofstream(gOut / dir / "moregame/td.json") << category.dump(1) << "\n";
}

// Runs the drawing functions one after another and then writes what they gathered. Returns 0 when
// no failure was recorded, 1 when one was and 2 for a wrong number of arguments.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: art-gen <resource sources> <resource output>\n");
    return 2;
  }
  fs::path src = argv[1];
  gOut = argv[2];
  Turrets(src);
  Monsters(src);
  Board();
  Buffs();
  Ui();
  Icons();
  Boxes(src);
  DeckAndBoxes();
  Ranks();
  Emoticons();
  Effects(src);
  Sounds();
  MoreCatalogue();
  // Must come after the drawing, when the borders are complete. Only folders with at least one
  // Border call get a file, and Save has already created those folders.
  for (auto& [folder, sprites] : gMeta.items()) {
    std::ofstream meta(gOut / folder / "SpriteMeta.json");
    meta << sprites.dump(1) << "\n";
    if (!meta) gFailed = true;
  }
  // Written last, after the pictures, sounds and metadata, and holds the number of files
  // attempted.
  std::ofstream(gOut / "Sprite/.art-stamp") << gCount << "\n";
  std::printf("art-gen: %d pictures and sounds\n", gCount);
  return gFailed ? 1 : 0;
}
