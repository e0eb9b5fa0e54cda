/*
 * Shows what a random pack holds. SetPackage finds the pack-table row for a key, SetFigures copies
 * the ranges of that row's pack type from a fixed table into the members, and the label texts are
 * then built from those members. The figures therefore have to be set before any text is written.
 */
#include "shop/BoxContent.h"

#include <cmath>
#include <cstdio>

#include "core/XmlLocalization.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/OpenRandomBox.h"

namespace {
// The four min and max pairs follow the order of the panel's first four lines. hasChance tells "no
// chance given" from a number: without it SetFigures leaves m_LegendPercent alone.
struct Figures {
  int type, total, nMin, nMax, uMin, uMax, hMin, hMax, lMin, lMax;
  float chance;
  bool hasChance;
};
// The content ranges shown for each pack type.
constexpr Figures kFigures[] = {
    {0, 10, 7, 10, 0, 2, 0, 1, 0, 0, 0, false},       {1, 17, 11, 17, 0, 5, 0, 1, 0, 0, 0, false},
    {2, 25, 15, 25, 0, 10, 0, 3, 0, 0, 0, false},     {3, 42, 28, 42, 0, 12, 0, 3, 0, 1, 0.5f, true},
    {4, 85, 45, 60, 30, 50, 0, 5, 0, 1, 1.5f, true},  {5, 111, 60, 81, 30, 50, 0, 6, 0, 1, 3, true},
    {6, 214, 113, 240, 50, 90, 2, 14, 0, 2, 6, true}, {7, 300, 189, 230, 60, 100, 9, 21, 1, 4, 100, true},
    {11, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, false},        {16, 100, 0, 0, 0, 0, 100, 100, 0, 0, 0, false},
    {17, 52, 0, 0, 0, 0, 50, 50, 2, 2, 0, false},
};

std::string T(int id) { return XmlLocalization::GetValues(id); }
}  // namespace

// Rounds to one decimal first, so 0.04 becomes 0 and gives an empty text. 3 goes through "3.0" to
// "3", and 0.5 through "0.5" to ".5". The sign is put back last so that the leading zero is also
// found in a negative number.
std::string BoxContent::FormatChance(float value) {
  double v = std::round(static_cast<double>(value) * 10) / 10;
  if (v == 0) return "";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", std::abs(v));
  std::string s = buf;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  return v < 0 ? "-" + s : s;
}

bool BoxContent::SetFigures(int packType) {
  for (const Figures& f : kFigures) {
    if (f.type != packType) continue;
    m_Total = f.total;
    m_NomalMin = f.nMin, m_NomalMax = f.nMax;
    m_UniqueMin = f.uMin, m_UniqueMax = f.uMax;
    m_HeroMin = f.hMin, m_HeroMax = f.hMax;
    m_LegendMin = f.lMin, m_LegendMax = f.lMax;
    if (f.hasChance) m_LegendPercent = f.chance;
    return true;
  }
  return false;
}

bool BoxContent::SetPackage(int key) {
  m_ProbKey = key;
  OpenRandomBox* table = OpenRandomBox::Instance();
  const OpenRandomBox::RandomPackProb* row = table ? table->GetPackProb(key) : nullptr;
  if (!row) {
    eng::Log::Warning("BoxContent : the pack table has no row {0}; the panel is hidden", key);
    // The key is already stored at this point, but the row, figures and texts are still those of
    // the previous call.
    gameObject()->SetActive(false);
    return false;
  }
  m_PackProb = row->prob;
  SetFigures(m_PackProb.PackType);
  // A label that is not wired up, or whose object is gone, is skipped without stopping the rest.
  auto set = [](const eng::Handle<eng::Text>& h, const std::string& s) {
    if (auto* t = h.get()) t->set_text(s);
  };
  std::string unit = T(350);
  set(m_Text_Total, T(357) + " : " + std::to_string(m_Total) + unit);
  auto range = [&](int label, int lo, int hi) {
    return T(label) + " : " + std::to_string(lo) + "~" + std::to_string(hi) + unit;
  };
  set(m_Text_Lines[0], range(343, m_NomalMin, m_NomalMax));
  set(m_Text_Lines[1], range(344, m_UniqueMin, m_UniqueMax));
  set(m_Text_Lines[2], range(345, m_HeroMin, m_HeroMax));
  set(m_Text_Lines[3], range(346, m_LegendMin, m_LegendMax));
  set(m_Text_Lines[4], T(346) + " " + T(348) + " : " + FormatChance(m_LegendPercent) + " %");
  int type = m_PackProb.PackType;
  // Sprites are indexed by pack type, so type 16 needs at least 17 entries; a type outside the
  // list keeps the picture shown before.
  if (auto* img = m_ImgBox.get(); img && type >= 0 && type < static_cast<int>(m_SprBoxs.size()))
    img->set_sprite(m_SprBoxs[static_cast<size_t>(type)]);
  set(m_Text_BoxName, T(325 + type));
  return true;
}
